#pragma once
// SHA-1 digest of a file's bytes.

#include <filesystem>
#include <string>

namespace engine {

// Lowercase hexadecimal (40 digits); empty (and logged) when the file cannot be read.
std::string FileSha1(const std::filesystem::path& file);

}  // namespace engine
