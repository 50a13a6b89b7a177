// The platform tools over a recording native host: the installed check, store links, host
// methods by name, and the cached host.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeNativeHost.h"
#include "LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "game/toolkit/AndroidCallScript.h"
#include "game/toolkit/AndroidTool.h"
#include "game/toolkit/IOSTool.h"
#include "game/toolkit/PlatformTool.h"

namespace {

using namespace TavrentTools;

// Calls the static platform tools against a fake host that records what reaches it. The
// constructor puts the fake into the engine's services; a test then sets the fake's packages or
// string answer, calls the tools, and checks their answers, the recorded calls and the log. A last
// test, outside the fixture, makes similar calls with no host set.
class PlatformToolsTest : public testing::Test {
protected:
    PlatformToolsTest() { engine::GetServices(engine).host = host; }

    LogCapture log;
    // Shared with the engine's services, so a test can change the fake after it is installed, and
    // the fake survives being replaced there.
    std::shared_ptr<FakeNativeHost> host = std::make_shared<FakeNativeHost>();
    engine::Engine engine;
};

TEST_F(PlatformToolsTest, InstalledApkAnswersForUserApplicationsOnly) {
    // The flag marks a system application. One package is listed both ways, system entry first, so
    // the search must not stop at the first matching name.
    host->packages = std::vector<engine::InstalledPackage>{{"com.example.system", true},
                                                           {"com.example.user", false},
                                                           {"com.example.both", true},
                                                           {"com.example.both", false}};
    struct Case {
        const char* package;
        bool installed;
    };
    for (const Case& c : {Case{"com.example.user", true}, Case{"com.example.system", false},
                          Case{"com.example.both", true}, Case{"com.example.absent", false}}) {
        EXPECT_EQ(AndroidTool::installedApk(c.package), c.installed) << c.package;
        EXPECT_EQ(PlatformTool::installedApk(c.package), c.installed) << c.package;
    }
    // False even though the host lists this package as a user application.
    EXPECT_FALSE(IOSTool::installedApk("com.example.user"));
}

TEST_F(PlatformToolsTest, AHostThatCannotListItsPackagesAnswersNotInstalled) {
    // Leaves no list at all, which is different from an empty list.
    host->packages.reset();
    EXPECT_FALSE(AndroidTool::installedApk("com.example.user"));
    EXPECT_TRUE(log.Contains("installedApk"));
}

TEST_F(PlatformToolsTest, StoreLinksAndMethodsReachTheHost) {
    AndroidTool::Application_link("com.example.game", "com.android.vending");
    PlatformTool::Application_link("com.example.other", "com.android.vending");
    IOSTool::Application_link("123456");
    AndroidTool::CallVoidFunction("showSomething");
    host->stringAnswer = "answer";
    EXPECT_EQ(AndroidTool::CallStringFunction("askSomething"), "answer");
    // The whole list is compared, so order counts and an extra call would fail. The iOS link names
    // no store package, hence the text ending in "in ".
    EXPECT_EQ(host->calls,
              (std::vector<std::string>{"View market://details?id=com.example.game in com.android.vending",
                                        "View market://details?id=com.example.other in com.android.vending",
                                        "View itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/"
                                        "viewContentsUserReviews?type=Purple+Software&id=123456 in ",
                                        "Call showSomething()", "CallString askSomething"}));
}

TEST_F(PlatformToolsTest, TheHostIsFetchedOnceAndKeptWhileItLives) {
    const std::shared_ptr<engine::NativeHost> first = AndroidCallScript::getInstance();
    EXPECT_EQ(first.get(), host.get());
    // Only the services change hosts. The test still owns the first one, so the cached host is
    // alive and must win over the new one.
    engine::GetServices(engine).host = std::make_shared<FakeNativeHost>();
    EXPECT_EQ(AndroidCallScript::getInstance().get(), host.get());
}

// A host cached by an earlier test in the same process must not be found here, or the log line
// below would be missing.
TEST(PlatformToolsWithoutHostTest, EveryToolDoesNothingWithoutAHost) {
    LogCapture log;
    engine::Engine engine;
    EXPECT_FALSE(AndroidTool::installedApk("com.example.user"));
    AndroidTool::Application_link("com.example.game", "com.android.vending");
    EXPECT_EQ(AndroidTool::CallStringFunction("askSomething"), "");
    EXPECT_TRUE(log.Contains("no native host"));
}

}  // namespace
