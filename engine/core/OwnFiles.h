#pragma once
// Files of the data folder, read and written so that a planted link, a FIFO, a device or a
// directory in a file's place can neither hang the game, fill its memory nor redirect a
// write outside the folder. Everything written is the owner's alone (0600).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole of a regular file of at most maxBytes (links followed). Anything else -- missing,
// not a regular file, larger, unreadable -- is nullopt with the reason in *error.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string* error = nullptr);

// Writes bytes to a fresh owner-only file beside `file`, flushes it to disk and renames it over
// `file`: a link in its place is replaced, never followed, and a kill leaves the old contents.
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

// A descriptor appending to `file` (created 0600), or -1 when it is a link or not a regular file.
int OpenAppendOnly(const std::filesystem::path& file, std::string* error = nullptr);

// Creates `folder` and its parents as needed and makes `folder` the owner's alone (0700).
bool MakeOwnerFolder(const std::filesystem::path& folder, std::string* error = nullptr);

}  // namespace engine
