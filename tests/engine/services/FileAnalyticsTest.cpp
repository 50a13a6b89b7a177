/*
 * Checks that FileAnalytics writes each call as one JSON object on its own line and reports a file
 * it cannot write. The main test gives it a fixed clock, lets the first writer close, adds a line
 * through a second writer and reads the file back with ReadLines. Parsed objects are compared, so
 * key order and spacing are free.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/services/FileAnalytics.h"

namespace {

// parse throws on text that is not JSON, so a record cut short or split over two lines fails the
// test, and so does a blank line.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(FileAnalytics, EveryCallIsOneJsonLine) {
    TempFolder folder;
    const auto file = folder / "data" / "analytics.jsonl";
    auto clock = [] {
        // The last three digits, 250, are milliseconds and show up as .250Z in every expected
        // time.
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(1767225600250));
    };
    {
        // Nothing has made the "data" folder, so the writer must create it.
        engine::FileAnalytics analytics(file, clock);
        analytics.Start("0123456789abcdef01234567", "Google Play");
        analytics.SetLogEnabled(true);
        analytics.BeginPage("PlayerOnlineTime");
        analytics.Event("OpenGame");
        // The quotes and the line break have to be escaped; a raw line break would split the
        // record.
        analytics.Event("ClickPlay", "song \"1\"\n");
    }
    engine::FileAnalytics(file, clock).Event("showVideo", "reborn");  // appends, never truncates

    // An event without a value is stored with null and not left out, and the boolean becomes the
    // text "true".
    const std::vector<nlohmann::json> expected = {
        {{"time", "2026-01-01T00:00:00.250Z"},
         {"event", "Start"},
         {"value", "Google Play"},
         {"key", "0123456789abcdef01234567"}},
        {{"time", "2026-01-01T00:00:00.250Z"}, {"event", "SetLogEnabled"}, {"value", "true"}},
        {{"time", "2026-01-01T00:00:00.250Z"}, {"event", "BeginPage"}, {"value", "PlayerOnlineTime"}},
        {{"time", "2026-01-01T00:00:00.250Z"}, {"event", "OpenGame"}, {"value", nullptr}},
        {{"time", "2026-01-01T00:00:00.250Z"}, {"event", "ClickPlay"}, {"value", "song \"1\"\n"}},
        {{"time", "2026-01-01T00:00:00.250Z"}, {"event", "showVideo"}, {"value", "reborn"}},
    };
    EXPECT_EQ(ReadLines(file), expected);
}

TEST(FileAnalytics, UnwritableFileIsReportedOnce) {
    TempFolder folder;
    // A folder under the file's own name makes opening it for writing fail.
    std::filesystem::create_directories(folder / "analytics.jsonl");
    LogCapture log;
    engine::FileAnalytics analytics(folder / "analytics.jsonl");
    analytics.Event("OpenGame");
    EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace
