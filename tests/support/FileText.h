#pragma once
// A file's whole content, byte for byte; empty when it cannot be read.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
