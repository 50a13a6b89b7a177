// `cmake --install` into a prefix of its own: the installed game and server run from another
// folder and find their data there, and the desktop entry, icons, man pages and the
// server's systemd unit are where the desktop and systemd look.

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "FileText.h"
#include "RunCommand.h"
#include "ServerProcess.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The constructor installs the build into a temporary prefix and moves the process to another
// folder; each case then runs the installed programs or inspects the installed files. The
// install's status and output are only stored there, because a fatal assertion cannot be used in a
// constructor, so each case must assert the status first. Programs started by a case inherit the
// folder and environment set up here and have to find their assets from where they are installed.
class InstallTest : public ::testing::Test {
protected:
    // Each case runs in a process of its own, so each installs; the run starts in a folder
    // that is neither the checkout nor the build, and nothing names the assets.
    InstallTest() {
        // Started programs inherit this process's environment, so a value left here could lead
        // them to other assets and hide a broken lookup.
        unsetenv("FOURBEAT_ASSETS");
        std::tie(installStatus, installOutput) =
            RunCommand("(" + std::string(FOURBEAT_CMAKE) + " --install " + FOURBEAT_BUILD_DIR + " --prefix " +
                       prefix.string() + " 2>&1)");
        fs::create_directories(elsewhere);
        fs::current_path(elsewhere);
    }

    const TempFolder folder;
    // The programs' printed paths are compared as text, so symbolic links in the temporary folder
    // are resolved first. canonical needs an existing path, which is why "prefix", not yet
    // created, is appended afterwards.
    const fs::path prefix = fs::canonical(folder.Path()) / "prefix";
    const fs::path elsewhere = folder / "elsewhere";
    int installStatus = -1;
    std::string installOutput;
};

TEST_F(InstallTest, TheInstalledGamePlaysASongWithTheInstalledAssets) {
    ASSERT_EQ(installStatus, 0) << installOutput;
    const fs::path data = folder / "data";
    auto [status, out] = RunCommand((prefix / "bin/fourbeat").string() +
                                    " --headless --play fb07n --autoplay --data-dir " + data.string());
    ASSERT_EQ(status, 0) << out;
    // With exceptions turned off, text that is not JSON gives a discarded value; the object check
    // then fails and prints the output.
    const nlohmann::json figures = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(figures.is_object()) << out;
    EXPECT_EQ(figures["stars"], 3);
    const std::string log = FileText(data / "fourbeat.log");
    // The newline closes the match, so a longer path that merely starts with the installed folder
    // does not pass.
    EXPECT_NE(log.find("assets folder " + (prefix / "share/fourbeat").string() + "\n"), std::string::npos)
        << log;
}

TEST_F(InstallTest, TheInstalledServerServesTheInstalledFiles) {
    ASSERT_EQ(installStatus, 0) << installOutput;
    // Port 0 lets the system choose a free port, so cases running side by side do not collide; the
    // real number is read back from the server.
    ServerProcess server((prefix / "bin/fourbeat-server").string(), {"--port", "0"});
    const int port = server.Port();
    ASSERT_GT(port, 0) << server.Output();
    EXPECT_NE(server.Output().find("serving " + (prefix / "share/fourbeat/server").string()),
              std::string::npos)
        << server.Output();
    httplib::Client client("127.0.0.1", port);
    const auto reply = client.Get("/protocol/tos.txt");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    // Comparing with the copy under the prefix shows that the reply carries the installed file's
    // exact content.
    EXPECT_EQ(reply->body, FileText(prefix / "share/fourbeat/server/protocol/tos.txt"));
    EXPECT_EQ(server.Stop(), 0) << server.Output();
    // The server inherited elsewhere as its working folder and was given no database path, so its
    // default file appears there.
    EXPECT_TRUE(fs::is_regular_file(elsewhere / "fourbeat-server.db"))
        << "the database is made where it runs";
}

TEST_F(InstallTest, TheDesktopEntryIconsAndManPagesAreWhereTheDesktopLooks) {
    ASSERT_EQ(installStatus, 0) << installOutput;
    const fs::path entry = prefix / "share/applications/fourbeat.desktop";
    ASSERT_TRUE(fs::is_regular_file(entry));
    auto [valid, problems] = RunCommand("(desktop-file-validate " + entry.string() + " 2>&1)");
    EXPECT_EQ(valid, 0) << "desktop-file-validate (scripts/setup installs it): " << problems;
    // The validator can print warnings and still exit with 0, so its output must be empty as well.
    EXPECT_EQ(problems, "");
    for (const char* size : {"48x48", "64x64", "128x128", "256x256"})
        EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor" / size / "apps/fourbeat.png")) << size;
    // The skip comes after the desktop entry and icon checks, so those still count in a build
    // without man pages.
    if (!FOURBEAT_MAN_PAGES) GTEST_SKIP() << "built without help2man: no man pages";
    struct Page {
        const char* file;
        const char* text;
    };
    for (const Page& page : {Page{"share/man/man6/fourbeat.6.gz", "SONG_ID"},
                             Page{"share/man/man1/fourbeat-server.1.gz", "token"}}) {
        // The pages are installed compressed, so they are unpacked before the search for a word
        // that each must contain.
        auto [status, text] = RunCommand("zcat " + (prefix / page.file).string());
        EXPECT_EQ(status, 0) << page.file;
        EXPECT_NE(text.find(page.text), std::string::npos) << page.file;
    }
}

TEST_F(InstallTest, TheServiceRunsTheInstalledServerAsAUserOfItsOwn) {
    ASSERT_EQ(installStatus, 0) << installOutput;
    const fs::path unit = prefix / "lib/systemd/system/fourbeat-server.service";
    const std::string text = FileText(unit);
    // The program path must carry the prefix chosen at install time. systemd places a
    // StateDirectory under /var/lib, so the database path lies in the folder that the unit's
    // dynamic user may write to. The space or newline at the end of the first three texts keeps a
    // longer value from matching.
    for (const std::string& line :
         {"ExecStart=" + (prefix / "bin/fourbeat-server").string() + " ", std::string("DynamicUser=yes\n"),
          std::string("StateDirectory=fourbeat-server\n"),
          std::string("--db /var/lib/fourbeat-server/server.db")})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    // The text checks above need no systemd tools and have already run; only the verification is
    // skipped where the command is absent.
    if (std::system("command -v systemd-analyze >/dev/null 2>&1") != 0) GTEST_SKIP() << "no systemd-analyze";
    // --man=no leaves out the check that the unit's documentation pages exist, as they need not be
    // on this system's manual path.
    auto [status, out] = RunCommand("(systemd-analyze verify --man=no " + unit.string() + " 2>&1)");
    EXPECT_EQ(status, 0) << out;
}

}  // namespace
