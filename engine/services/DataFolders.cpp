/*
 * Chooses the per-user data folder and turns names from content into paths or URLs below the
 * shipped assets. Each name first loses its leading slashes and is then checked for ".." parts
 * before it is joined to a folder. A refused name is logged and gives an empty result, which
 * callers must test for.
 */
#include "engine/services/DataFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/OwnFiles.h"

namespace engine {
namespace {

// A name from content or the network stays inside its folder: relative, no "..".
bool StaysInside(const std::filesystem::path& relative) {
    // Compares whole path parts: "a..b" passes, while "a/../b" is refused even though it would end
    // up inside.
    for (const auto& part : relative) {
        if (part == "..") return false;
    }
    return true;
}

// Joining an absolute path would replace the folder on its left, so the slashes go first:
// "/Chart/a.json" becomes "Chart/a.json".
std::filesystem::path Relative(std::string_view name) {
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    return std::filesystem::path(std::string(name));
}

// An empty HOME counts as unset; the user database is asked next, and the result is empty when
// neither knows a folder.
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return {};
}

}  // namespace

DataFolders::DataFolders(std::filesystem::path dataFolder, std::filesystem::path assetsFolder)
    : dataFolder(std::move(dataFolder)), assetsFolder(std::move(assetsFolder)) {
    // It holds the server's write token and the sign-in's: the owner's alone.
    std::string reason;
    // The parameter of the same name has been moved from, so this-> is needed to reach the member.
    if (!MakeOwnerFolder(this->dataFolder, &reason)) LogError("The data folder cannot be used: " + reason);
}

std::filesystem::path DataFolders::DefaultDataFolder() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "fourbeat";
    }
    std::filesystem::path home = HomeFolder();
    if (home.empty()) {
        LogWarning("No home folder; the data folder is .local/share/fourbeat below the current folder.");
    }
    // With an empty home this join yields a relative path, as the warning says.
    return home / ".local" / "share" / "fourbeat";
}

std::string DataFolders::StreamingAssetsUrl(std::string_view relative) const {
    std::filesystem::path inside = Relative(relative);
    if (!StaysInside(inside)) {
        LogWarning("Refused a StreamingAssets path that leaves its folder.");
        return {};
    }
    // A file URL needs a full path, and the assets folder may be given as a relative one. Whether
    // the file exists is not checked.
    return FileUrl(std::filesystem::absolute(StreamingAssetsPath()) / inside);
}

std::filesystem::path DataFolders::FindResource(std::string_view name,
                                                std::initializer_list<std::string_view> extensions) const {
    std::filesystem::path inside = Relative(name);
    if (inside.empty() || !StaysInside(inside)) {
        LogWarning("Refused a resource name that leaves the Resources folder.");
        return {};
    }
    std::error_code ec;
    for (std::string_view extension : extensions) {
        std::filesystem::path candidate = ResourcesPath() / inside;
        // Appends text without a separator and keeps dots in the name: "a.b" with ".png" gives
        // "a.b.png".
        candidate += std::string(extension);
        // The order of the extensions decides between several matches. With ec, a file that cannot
        // be examined counts as absent instead of throwing.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

std::string FileUrl(const std::filesystem::path& file) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    // Unsigned, so that bytes above 127 give valid indexes into Hex: byte 0xC3 splits into 12 and
    // 3 and becomes "%C3". A "%" in the name is escaped too, as "%25".
    for (unsigned char c : file.string()) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += Hex[c >> 4];
            url += Hex[c & 15];
        }
    }
    return url;
}

}  // namespace engine
