// The log file: every level, UTF-8 as written, appended across runs, and a file that
// cannot be opened reported rather than silently dropped.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "FileText.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

class LogFileTest : public ::testing::Test {
protected:
    ~LogFileTest() override { SetLogFile({}); }

    const TempFolder folder;
    LogCapture quiet;  // keeps stderr clean
};

TEST_F(LogFileTest, EveryLevelIsAppendedUntilTheFileIsUnset) {
    const auto file = folder / "data" / "fourbeat.log";  // the folder is made too
    SetLogFile(file);
    Log("加载中...");
    LogWarning("chart: noteList[3]");
    LogError("songLib: the catalogue could not be read");
    SetLogFile({});
    Log("after");
    const std::string first =
        "加载中...\n[warning] chart: noteList[3]\n[error] songLib: the catalogue could not be read\n";
    EXPECT_EQ(FileText(file), first);

    SetLogFile(file);  // the next run adds to it
    Log("second run");
    SetLogFile({});
    EXPECT_EQ(FileText(file), first + "second run\n");
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedIsReported) {
    SetLogFile(folder.Path());  // a folder, not a file
    ASSERT_EQ(quiet.errors.size(), 1u);
    EXPECT_NE(quiet.errors[0].find("cannot open the log file"), std::string::npos);
    Log("still logged");
    EXPECT_TRUE(quiet.Contains("still logged"));
}

// The terminal hears of problems only, the file keeps every line.
TEST(LogLevels, StderrBelowItsLevelStaysQuietWhileTheFileKeepsEveryLine) {
    const TempFolder folder;
    const auto file = folder / "fourbeat.log";
    const auto terminal = folder / "stderr.txt";
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    ASSERT_TRUE(std::freopen(terminal.c_str(), "w", stderr));
    SetLogFile(file);
    SetStderrLevel(LogLevel::Warning);
    Log("catalogue: 21 songs");
    LogWarning("cover missing");
    LogError("chart unreadable");
    SetStderrLevel(LogLevel::Log);
    Log("verbose again");
    SetLogFile({});
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    EXPECT_EQ(FileText(terminal), "[warning] cover missing\n[error] chart unreadable\nverbose again\n");
    EXPECT_EQ(FileText(file),
              "catalogue: 21 songs\n[warning] cover missing\n[error] chart unreadable\nverbose again\n");
}

}  // namespace
}  // namespace engine
