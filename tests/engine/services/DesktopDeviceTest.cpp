/*
 * Runs the desktop device against an in-memory preference store and real child processes. The id
 * and reachability tests need no more than a constructor call, since the device keeps its id in
 * the store it is given and takes its offline state as the second argument. The address tests put
 * a small script in the opener's place and read back what it received. Children belong to the test
 * process, so a test that starts one reaps it with waitpid, and the next check for running
 * children depends on that.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <regex>

#include "FileText.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/services/DesktopDevice.h"
#include "engine/services/MemoryPreferences.h"

namespace {

using engine::DesktopDevice;

TEST(DesktopDevice, UniqueIdIsMadeOnceAndKept) {
    engine::MemoryPreferences prefs;
    std::string id = DesktopDevice(prefs, false).UniqueId();
    // The shape is a random (version 4) UUID: the third group starts with 4 and the fourth with 8,
    // 9, a or b.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(prefs.GetString(DesktopDevice::UniqueIdKey), id);
    EXPECT_EQ(DesktopDevice(prefs, false).UniqueId(), id);

    // A second, empty store must give a different id, which rules out one derived from the machine
    // or fixed in the code.
    engine::MemoryPreferences other;
    EXPECT_NE(DesktopDevice(other, false).UniqueId(), id);
}

TEST(DesktopDevice, ReachabilityAndVibration) {
    engine::MemoryPreferences prefs;
    EXPECT_TRUE(DesktopDevice(prefs, false).IsNetworkReachable());
    EXPECT_FALSE(DesktopDevice(prefs, true).IsNetworkReachable());
    LogCapture log;
    DesktopDevice(prefs, false).Vibrate();
    EXPECT_TRUE(log.Contains("Vibrate"));
}

// The opener is a script that writes its arguments, one a line, next to itself.
class DesktopDeviceOpenUrl : public testing::Test {
protected:
    // In the script "$0.out" becomes its own path plus ".out", the file Opened() reads. Without
    // the execute bits of 0755 the script could not be started.
    void SetUp() override {
        std::ofstream(folder / "opener")
            << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.out\"\n";
        chmod((folder / "opener").c_str(), 0755);
    }
    std::string Opened() { return FileText(folder / "opener.out"); }
    TempFolder folder;
    engine::MemoryPreferences prefs;
};

TEST_F(DesktopDeviceOpenUrl, AddressIsOneArgumentNeverAShellLine) {
    DesktopDevice device(prefs, false, (folder / "opener").string());
    // A shell would run the touch, split at the semicolon and strip the quotes. Passed as one
    // argument, the text comes back as a single line and no file x appears.
    const std::string url = "https://127.0.0.1/protocol/tos.txt?a=1&b=$(touch x);echo 'hi'";
    device.OpenUrl(url);
    int status = 0;
    // Waiting also orders the test: the script has finished writing before its output is read.
    ASSERT_GT(waitpid(-1, &status, 0), 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Opened(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists("x"));
}

TEST_F(DesktopDeviceOpenUrl, OnlyWebAndFileAddressesAreOpened) {
    DesktopDevice device(prefs, false, (folder / "opener").string());
    LogCapture log;
    for (const char* url :
         {"javascript:alert(1)", "market://details?id=x", "-x http://a", "http://a\nb", ""}) {
        device.OpenUrl(url);
        // With WNOHANG, -1 means there is no child at all, while a running one would give 0.
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << url;  // nothing was started
    }
    EXPECT_EQ(log.warnings.size(), 5u);
    // The scheme is matched without regard to case, and the address is handed on as written.
    device.OpenUrl("FILE:///tmp/doc.txt");
    ASSERT_GT(waitpid(-1, nullptr, 0), 0);
    EXPECT_EQ(Opened(), "FILE:///tmp/doc.txt\n");
}

TEST_F(DesktopDeviceOpenUrl, MissingOpenerIsLogged) {
    DesktopDevice device(prefs, false, (folder / "no-such-opener").string());
    LogCapture log;
    device.OpenUrl("http://127.0.0.1/");
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(DesktopDeviceOpenUrl, AnOpenerThatFindsNoBrowserIsToldOnce) {
    std::ofstream(folder / "no-browser") << "#!/bin/sh\nexit 3\n";
    chmod((folder / "no-browser").c_str(), 0755);
    struct Case {
        const char* what;
        std::string opener;
        const char* url;
        bool fails;
    };
    const Case cases[] = {
        {"an opener that opens", (folder / "opener").string(), "http://127.0.0.1/", false},
        {"no browser", (folder / "no-browser").string(), "http://127.0.0.1/", true},
        {"no opener", (folder / "missing").string(), "http://127.0.0.1/", true},
        {"a refused address", (folder / "opener").string(), "javascript:alert(1)", true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        DesktopDevice device(prefs, false, c.opener);
        device.OpenUrl(c.url);
        // The opener is a real process: its end is waited for, boundedly.
        bool failed = device.TakeOpenFailure();
        // At most 500 rounds of 10 ms, so about 5 seconds; a case expected to succeed skips the
        // loop.
        for (int i = 0; i < 500 && !failed && c.fails; ++i) {
            usleep(10000);
            failed = device.TakeOpenFailure();
        }
        EXPECT_EQ(failed, c.fails) << c.what;
        EXPECT_FALSE(device.TakeOpenFailure()) << c.what << ": told once";
        // Reaps until no child is left, so none carries over into the next case.
        while (waitpid(-1, nullptr, 0) > 0) {
        }
    }
}

}  // namespace
