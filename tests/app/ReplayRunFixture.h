#pragma once
// The real game executable run on replays: its plays kept in a data folder of their own,
// their files read, and --replay run on them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FileText.h"
#include "RunCommand.h"
#include "common/Gzip.h"

namespace fs = std::filesystem;

class ReplayRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new fs::path(fs::temp_directory_path() / ("fourbeat-replay-" + std::to_string(::getpid())));
        fs::create_directories(*folder);
    }
    static void TearDownTestSuite() {
        fs::remove_all(*folder);
        delete folder;
    }
    static fs::path Data(const std::string& name) { return *folder / name; }
    // Plays the song headless with the autoplayer into its own data folder; its figures line.
    static nlohmann::json Autoplay(const std::string& song, const std::string& data) {
        auto [status, out] = RunCommand(std::string(FOURBEAT_EXECUTABLE) + " --headless --play " + song +
                                        " --autoplay --data-dir " + Data(data).string());
        EXPECT_EQ(status, 0) << out;
        return nlohmann::json::parse(out, nullptr, false);
    }
    static std::vector<fs::path> Files(const fs::path& dir) {
        std::vector<fs::path> files;
        if (fs::is_directory(dir))
            for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }
    // --replay on the file, with the songs of the data folder: its status, stdout and stderr together.
    static std::pair<int, std::string> Replay(const fs::path& file, const std::string& data = "check") {
        return RunCommand("(" + std::string(FOURBEAT_EXECUTABLE) + " --headless --replay " + file.string() +
                          " --data-dir " + Data(data).string() + " 2>&1)");
    }
    static nlohmann::json Document(const fs::path& file) {
        const std::string bytes = FileText(file);
        return nlohmann::json::parse(Gzip::Looks(bytes) ? *Gzip::Unpack(bytes, 1 << 24) : bytes);
    }
    static fs::path Write(const std::string& name, const nlohmann::json& document) {
        const fs::path file = *folder / name;
        std::ofstream(file) << document.dump();
        return file;
    }
    static nlohmann::json LastLine(const std::string& out) {
        const std::size_t start = out.rfind("{\"completed\"");
        return nlohmann::json::parse(
            start == std::string::npos ? "" : out.substr(start, out.find('\n', start) - start), nullptr,
            false);
    }

    static inline fs::path* folder = nullptr;
};
