#pragma once
// A fresh empty folder for one test's files, removed afterwards.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine::test {

class TestFolder {
public:
    // The process id keeps parallel runs of the same case apart.
    explicit TestFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("fourbeat-audio-" + name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    std::filesystem::path operator/(const std::string& file) const { return path / file; }

private:
    std::filesystem::path path;
};

}  // namespace engine::test
