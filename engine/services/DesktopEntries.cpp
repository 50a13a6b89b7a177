/*
 * Scans the applications folders for desktop entries and reads the few keys the engine uses.
 * ApplicationFolders lists the user's folder before the system ones, and ReadDesktopEntries keeps
 * the first entry found for an id, so the folder order decides which one counts. Folders that
 * cannot be opened contribute nothing and raise no exception.
 */
#include "engine/services/DesktopEntries.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

constexpr std::uintmax_t MaxEntryBytes = 64 * 1024;  // a desktop entry is a few lines

// Also strips "\r", so files with CRLF line ends parse alike. Text of blanks alone gives an empty
// string; for " a \r" both searches find index 1, giving length 1.
std::string Trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

// The keys of the [Desktop Entry] group that tell whether and how it is installed.
DesktopEntry ReadEntry(const std::filesystem::path& file, std::string id) {
    DesktopEntry entry{.id = std::move(id)};
    std::ifstream in(file);
    std::string line;
    bool mainGroup = false;
    while (std::getline(in, line)) {
        line = Trimmed(line);
        if (line.starts_with('[')) {
            // Each group header switches this flag, so a key of the same name in a later group
            // cannot overwrite the main one.
            mainGroup = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (!mainGroup || equals == std::string::npos) continue;
        const std::string key = Trimmed(line.substr(0, equals));
        const std::string value = Trimmed(line.substr(equals + 1));
        // Only the exact lowercase "true" hides an entry; if the key is repeated, the last line
        // wins.
        if (key == "Hidden") entry.hidden = value == "true";
        if (key == "Categories") {
            std::stringstream list(value);
            // "System;Utility;" yields two categories; empty pieces, as in "A;;B", are dropped.
            for (std::string category; std::getline(list, category, ';');)
                if (!category.empty()) entry.categories.push_back(category);
        }
    }
    return entry;
}

}  // namespace

std::vector<std::filesystem::path> ApplicationFolders() {
    std::vector<std::filesystem::path> folders;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A variable that is set but empty counts as unset, here and for XDG_DATA_DIRS below.
    if (dataHome && *dataHome)
        folders.emplace_back(std::filesystem::path(dataHome) / "applications");
    else if (home && *home)
        folders.emplace_back(std::filesystem::path(home) / ".local/share/applications");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::stringstream list(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share");
    for (std::string folder; std::getline(list, folder, ':');)
        if (!folder.empty()) folders.emplace_back(std::filesystem::path(folder) / "applications");
    return folders;
}

std::vector<DesktopEntry> ReadDesktopEntries(const std::vector<std::filesystem::path>& folders) {
    std::vector<DesktopEntry> entries;
    std::set<std::string> seen;
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            const std::filesystem::path& file = it->path();
            if (file.extension() != ".desktop" || !it->is_regular_file(error)) continue;
            // On failure file_size returns the largest possible value, so a file whose size cannot
            // be read is skipped as well.
            if (it->file_size(error) > MaxEntryBytes) continue;
            // The id depends on the subfolder: "kde/foo.desktop" below the folder becomes
            // "kde-foo.desktop".
            std::string id = file.lexically_relative(folder).string();
            for (char& c : id)
                if (c == '/') c = '-';
            // The id is claimed before the file is read, and hidden entries are returned too. A
            // user's entry with Hidden=true therefore suppresses the system entry of the same id.
            if (seen.insert(id).second) entries.push_back(ReadEntry(file, std::move(id)));
        }
    }
    return entries;
}

}  // namespace engine
