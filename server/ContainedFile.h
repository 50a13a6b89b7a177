#pragma once
// Files of one folder and nothing else: every "..", "." and link resolved before the answer,
// which must still lie below the folder and be a regular file.

#include <filesystem>
#include <optional>
#include <string_view>

namespace server {

// The folder made canonical; empty (and said in the log, naming what) when it is not a folder.
std::filesystem::path CanonicalFolder(const std::filesystem::path& dir, std::string_view what);
// The regular file at relative (a request path without its leading "/") inside root
// (canonical); nullopt for anything else.
std::optional<std::filesystem::path> ContainedFile(const std::filesystem::path& root,
                                                   std::string_view relative);

}  // namespace server
