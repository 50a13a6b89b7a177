// The game's command line as a user meets it: --help and --version, a bad option, a missing
// assets folder, and a terminal that hears only of problems unless --verbose.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "FileText.h"
#include "RunCommand.h"
#include "TempFolder.h"

namespace {

const std::string Game = FOURBEAT_EXECUTABLE;

// The lines of a text that are not warnings or errors.
std::string PlainLines(const std::string& text) {
    // Only a prefix at the very start of a line drops it. Each kept line gets its newline back, so
    // "[error] a\nb\n" gives "b\n", and even a blank line leaves a non-empty result.
    std::istringstream lines(text);
    std::string line, plain;
    while (std::getline(lines, line)) {
        if (line.rfind("[warning] ", 0) != 0 && line.rfind("[error] ", 0) != 0) plain += line + "\n";
    }
    return plain;
}

TEST(CommandLine, HelpAndVersionGoToStdout) {
    // There is no 2>&1 here, unlike in the tests below, so the text has to arrive without stderr
    // being merged in.
    auto [helpStatus, help] = RunCommand(Game + " --help");
    EXPECT_EQ(helpStatus, 0);
    EXPECT_EQ(help.rfind("Usage: fourbeat [OPTION]...", 0), 0u) << help;
    for (const char* option : {"--play SONG_ID", "--assets DIR", "--verbose", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    auto [versionStatus, version] = RunCommand(Game + " --version");
    EXPECT_EQ(versionStatus, 0);
    EXPECT_EQ(version.rfind("fourbeat 0.", 0), 0u) << version;
}

TEST(CommandLine, AnUnknownOptionNamesHelp) {
    // The parentheses make the redirection cover the whole command, so messages on stderr land in
    // the captured text. A bad command line exits with 2, a missing assets folder further down
    // with 1.
    auto [status, out] = RunCommand("(" + Game + " --bogus 2>&1)");
    EXPECT_EQ(status, 2);
    EXPECT_NE(out.find("unknown option --bogus"), std::string::npos) << out;
    EXPECT_NE(out.find("Try 'fourbeat --help' for more information."), std::string::npos) << out;
}

TEST(CommandLine, AMissingAssetsFolderIsOneErrorNamingThePlaceTried) {
    const TempFolder folder;
    struct Case {
        std::string prefix, option, named;
    };
    const std::string missing = (folder / "missing").string();
    // The first case names the folder by the variable alone, the second by the option alone. With
    // an empty prefix, env has nothing to set and simply runs the game.
    for (const Case& c : {Case{"FOURBEAT_ASSETS=" + missing, "", missing + " (FOURBEAT_ASSETS)"},
                          Case{"", " --assets " + missing, missing + " (--assets)"}}) {
        auto [status, out] =
            RunCommand("(env " + c.prefix + " " + Game + " --headless --frames 1 --data-dir " +
                       (folder / "data").string() + c.option + " 2>&1)");
        EXPECT_EQ(status, 1);
        // The first newline being the last character means exactly one line. Empty output would
        // pass too, as npos equals size() - 1 when the size is 0, but the prefix check below then
        // fails.
        EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line: " << out;
        EXPECT_EQ(out.rfind("[error] no assets folder", 0), 0u) << out;
        EXPECT_NE(out.find(c.named), std::string::npos) << out;
    }
}

TEST(CommandLine, TheTerminalShowsProblemsOnlyAndTheLogFileEveryLine) {
    const TempFolder folder;
    for (bool verbose : {false, true}) {
        // Each run gets its own data folder, so the log read below was written by that run and not
        // by the one before.
        const std::filesystem::path data = folder / (verbose ? "verbose" : "quiet");
        auto [status, out] = RunCommand("(" + Game + " --headless --scene Demo --frames 2 --data-dir " +
                                        data.string() + (verbose ? " --verbose" : "") + " 2>&1)");
        EXPECT_EQ(status, 0) << out;
        const std::string log = FileText(data / "fourbeat.log");
        // Checked in both runs: --verbose changes what the terminal shows, not what the file
        // receives.
        EXPECT_NE(log.find("assets folder "), std::string::npos) << log;
        if (verbose) {
            EXPECT_NE(out.find("assets folder "), std::string::npos) << out;
        } else {
            // Warnings and errors may still appear in a quiet run, so they are filtered out before
            // the output is compared with nothing.
            EXPECT_EQ(PlainLines(out), "");
        }
    }
}

}  // namespace
