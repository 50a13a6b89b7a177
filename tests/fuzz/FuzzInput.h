#pragma once
// Helpers shared by the fuzz targets: the input as text, or as a file for the readers that
// only open files by name.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Keeps the log off stderr: a line per input would be most of the run's time.
inline void QuietLog() {
    engine::SetLogToStderr(false);
}

// A folder of this process's own, emptied and refilled with one file per input.
class InputFile {
public:
    InputFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fourbeat-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder = pattern;
    }
    ~InputFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Writes the input as `name` in a folder holding nothing else; returns its path.
    std::filesystem::path Write(const std::uint8_t* data, std::size_t size, std::string_view name = "input") {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
            std::filesystem::remove_all(entry.path(), ignored);
        const std::filesystem::path file = folder / name;
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return file;
    }

private:
    std::filesystem::path folder;
};

}  // namespace fuzz
