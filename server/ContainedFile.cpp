/*
 * Resolves request paths to files below one folder. ContainedFile needs the canonical root that
 * CanonicalFolder returns; the empty path it gives on failure makes each lookup answer nullopt.
 */
#include "server/ContainedFile.h"

#include <string>

#include "server/ServerLog.h"

namespace server {

namespace {

// True when path lies inside root (both canonical).
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        // Compared by component, not as text: "/srv/web2" begins with "/srv/web" but differs in
        // its last component.
        if (p == path.end() || *p != *r) return false;
    }
    return p != path.end();
}

}  // namespace

std::filesystem::path CanonicalFolder(const std::filesystem::path& dir, std::string_view what) {
    std::error_code error;
    auto canonical = std::filesystem::canonical(dir, error);
    if (error || !std::filesystem::is_directory(canonical, error)) {
        LogLine("fourbeat-server: " + std::string(what) + " " + dir.string() +
                " not found; no files are served");
        return {};
    }
    return canonical;
}

std::optional<std::filesystem::path> ContainedFile(const std::filesystem::path& root,
                                                   std::string_view relative) {
    if (root.empty() || relative.empty() || relative.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::error_code error;
    // Joining an absolute path discards root and links may lead elsewhere, so containment is
    // tested on the resolved result. A missing file can resolve without error and then fails
    // is_regular_file.
    auto file = std::filesystem::weakly_canonical(root / relative, error);
    if (error || !IsInside(file, root) || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}

}  // namespace server
