// The desktop's native host: installed applications from desktop entries, store pages in the
// browser, host methods logged and the video player's ready report.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/HostMessage.h"
#include "engine/services/DesktopNativeHost.h"
#include "engine/services/Settings.h"

namespace {

using engine::DesktopNativeHost;

// Creates the parent folders first, because ofstream makes none and would fail without a word.
// This lets a test place entries in subfolders too.
void Entry(const std::filesystem::path& file, const std::string& body) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << body;
}

class DesktopNativeHostTest : public testing::Test {
protected:
    // Builds a host that looks only at the two temporary folders, the user's before the system's,
    // which lets a user entry override a system one of the same name. openUrl records the address
    // instead of starting a browser. It captures this, so a host must not outlive the fixture.
    DesktopNativeHost Host() {
        DesktopNativeHost::Config config;
        config.applicationFolders = {user / "applications", system / "applications"};
        // Ties a package name to an entry file with a different name: mapped-game.desktop is
        // reported as com.example.mapped.
        config.entryOfPackage = {{"com.example.mapped", "mapped-game.desktop"}};
        config.storeWebUrl = "https://store.example/details?id=";
        config.openUrl = [this](const std::string& url) { opened.push_back(url); };
        return DesktopNativeHost(config);
    }
    // Uses a new host on each call, so it sees the entries written up to then. The result is kept
    // in a local because the loop still needs it after the temporary host is gone.
    std::vector<std::string> Installed() {
        std::vector<std::string> names;
        const auto packages = Host().InstalledPackages();
        for (const auto& package : *packages)
            names.push_back(package.packageName + (package.systemApp ? " (system)" : ""));
        return names;
    }

    LogCapture log;
    TempFolder user;
    TempFolder system;
    std::vector<std::string> opened;
};

TEST_F(DesktopNativeHostTest, DesktopEntriesAreTheInstalledPackages) {
    Entry(user / "applications/com.example.game.desktop", "[Desktop Entry]\nName=Game\nCategories=Game;\n");
    Entry(system / "applications/mapped-game.desktop", "[Desktop Entry]\nName=Mapped\n");
    // System among the semicolon-separated categories is what earns the "(system)" mark.
    Entry(system / "applications/com.example.tool.desktop",
          "[Desktop Entry]\nName=Tool\nCategories=System;Monitor;\n");
    // Hidden in the user's folder: deleted, also from the system's.
    Entry(user / "applications/com.example.gone.desktop", "[Desktop Entry]\nHidden=true\n");
    Entry(system / "applications/com.example.gone.desktop", "[Desktop Entry]\nName=Gone\n");
    // The subfolder becomes part of the name, joined by a dash: other/com.example.nested gives
    // other-com.example.nested. Its Categories line stands in the group [Extra] and not in
    // [Desktop Entry], so the package is not marked as system.
    Entry(system / "applications/other/com.example.nested.desktop",
          "[Desktop Entry]\n[Extra]\nCategories=System\n");
    std::vector<std::string> installed = Installed();
    // Sorted because the order in which packages are reported is not part of the test.
    std::sort(installed.begin(), installed.end());
    EXPECT_EQ(installed, (std::vector<std::string>{"com.example.game", "com.example.mapped",
                                                   "com.example.tool (system)", "other-com.example.nested"}));
}

TEST_F(DesktopNativeHostTest, StorePagesOpenAsWebPagesOfValidPackageIds) {
    DesktopNativeHost host = Host();
    host.View("market://details?id=com.example.game", "com.android.vending");
    host.View("itms-apps://apps.example/WebObjects/page?id=1", "");
    // What follows id= is more than a package id, so the whole address is refused; nothing is cut
    // off to make it fit.
    host.View("market://details?id=com.example.game&x=\"$(rm)\"", "com.android.vending");
    host.View("javascript:alert(1)", "");
    // Two of the four addresses get through: the market id is appended to storeWebUrl, and
    // itms-apps turns into https with the rest of the address kept.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/details?id=com.example.game",
                                                "https://apps.example/WebObjects/page?id=1"}));
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(DesktopNativeHostTest, TheTableOfEntriesComesFromTheSettings) {
    engine::Settings settings;
    TempFolder folder;
    std::ofstream(folder / "s.json") << R"({"DesktopAppEntries": "com.a=a.desktop,broken,com.b=b.desktop",
                                          "StoreWebUrl": "http://store/"})";
    ASSERT_TRUE(settings.MergeFile(folder / "s.json"));
    const DesktopNativeHost::Config config = DesktopNativeHost::FromSettings(settings);
    // The middle item has no equals sign, so it is left out and named in the log while the pairs
    // on either side of it are kept.
    EXPECT_EQ(config.entryOfPackage.size(), 2u);
    EXPECT_EQ(config.entryOfPackage.at("com.b"), "b.desktop");
    EXPECT_EQ(config.storeWebUrl, "http://store/");
    EXPECT_TRUE(log.Contains("\"broken\""));
}

// Keeps each message as "method:message", so a test can compare content, order and number in one
// go.
struct Receiver : engine::Component, engine::MessageReceiver {
    void OnMessage(std::string_view method, std::string_view message) override {
        got.push_back(std::string(method) + ":" + std::string(message));
    }
    std::vector<std::string> got;
};

TEST_F(DesktopNativeHostTest, TheVideoPlayerReportsReadyAfterTheScenesItWasToldOf) {
    engine::Engine engine;
    Receiver* receiver = nullptr;
    // The function runs each time the scene is built and points receiver at the newest player.
    // Both scenes call their object "Player", so the Menu part shows that the scene's name decides
    // as well as the object's.
    engine.RegisterScene("Play", [&] { receiver = &engine.CreateObject("Player").AddComponent<Receiver>(); });
    engine.RegisterScene("Menu", [&] { receiver = &engine.CreateObject("Player").AddComponent<Receiver>(); });
    DesktopNativeHost host = Host();
    // Held in a local so that it lasts through all the scene loads; being declared after engine,
    // it is also destroyed before it.
    const engine::Subscription ready = host.ReportVideoReady(engine, {{"Play", "Player", "ReadyCallBack"}});
    engine.LoadScene("Menu");
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    // Menu is not in the list given to ReportVideoReady, so its player hears nothing.
    EXPECT_TRUE(receiver->got.empty());
    engine.LoadScene("Play");
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    // The whole vector is compared, so a second report within the three steps would fail the test
    // as surely as a missing one.
    EXPECT_EQ(receiver->got, std::vector<std::string>{"ReadyCallBack:ready"});
    // A restart builds the scene again: its new player is told too.
    engine.LoadScene("Play");
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    // receiver now points at the rebuilt player, whose list started empty, so the one entry is its
    // own report and not the earlier one.
    EXPECT_EQ(receiver->got, std::vector<std::string>{"ReadyCallBack:ready"});
    host.Call("loadVideo", {std::string("abc")});
    host.Call("seekToPlay", {0.0f});
    // Arguments are logged by type: text in quotes, a float with six decimals.
    EXPECT_TRUE(log.Contains("native host: loadVideo(\"abc\")"));
    EXPECT_TRUE(log.Contains("native host: seekToPlay(0.000000)"));
}

}  // namespace
