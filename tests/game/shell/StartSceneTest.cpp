// The opening scene, the start scene's staged effects and its terms gate, under manual
// clocks: the real scenes over the shipped assets, with fakes for the analytics, the
// device's browser and the stored record.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/HostMessage.h"
#include "engine/input/InputRouter.h"
#include "engine/platform/AudioSource.h"
#include "engine/platform/MediaLayer.h"
#include "engine/platform/Services.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/DataFolders.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/services/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "game/common/ResourceFiles.h"
#include "game/common/StreamingAssets.h"
#include "game/library/SongLibManager.h"
#include "game/player/PlayerLocalData.h"
#include "game/scenes/SceneList.h"
#include "game/shell/GameLogin.h"
#include "game/shell/SongScanBar.h"
#include "game/shell/StartSettings.h"
#include "game/shell/StartUp.h"
#include "game/toolkit/AdmobManager.h"
#include "game/toolkit/FBManager.h"
#include "game/toolkit/SDKManager.h"
#include "tests/game/toolkit/AdScene.h"

namespace {

constexpr double Frame = 1.0 / 60;
constexpr int Finger = 4;

// Every call in order, one text each: "Event OpenGame", "Start <key> <channel>", ...
class CallLog : public engine::Analytics {
public:
    void Start(std::string_view key, std::string_view channel) override {
        calls.push_back("Start " + std::string(key) + " " + std::string(channel));
    }
    void SetLogEnabled(bool enabled) override { calls.push_back(enabled ? "Log on" : "Log off"); }
    void BeginPage(std::string_view page) override { calls.push_back("Page " + std::string(page)); }
    // The second argument is dropped, so expected lists name events only.
    void Event(std::string_view name, std::string_view) override { calls.push_back(std::string(name)); }
    std::vector<std::string> calls;
};

class Browser : public engine::Device {
public:
    std::string UniqueId() override { return "test-device"; }
    // Reporting no network keeps the scenes on their offline paths, so results do not depend on
    // the machine running the tests.
    bool IsNetworkReachable() const override { return false; }
    void Vibrate() override {}
    void OpenUrl(std::string_view url) override { opened.emplace_back(url); }
    std::vector<std::string> opened;
};

// Counts writes and still passes them on, so stored values read back normally. Writing a value
// equal to the stored one counts too, which lets a test prove that nothing was written at all.
class CountedPreferences : public engine::MemoryPreferences {
public:
    void SetInt(std::string_view key, int value) override {
        writes += 1;
        MemoryPreferences::SetInt(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        writes += 1;
        MemoryPreferences::SetString(key, value);
    }
    int writes = 0;
};

engine::Settings StartValues(const char* key) {
    engine::Settings settings;
    // The entry is held in a named string because the array below keeps only a pointer into it,
    // which must stay valid until the merge is done. The array ends with a null pointer, as a
    // process environment does.
    const std::string keyEntry = std::string("FOURBEAT_ANALYTICS_KEY=") + key;
    const char* entries[] = {keyEntry.c_str(), "FOURBEAT_ANALYTICS_CHANNEL=Google Play",
                             "FOURBEAT_DOCUMENTS_HOST=http://docs.test:8480/", nullptr};
    settings.MergeEnvironment(entries);
    return settings;
}

class StartSceneTest : public ::testing::Test {
protected:
    StartSceneTest() : folders(dataFolder.Path(), FOURBEAT_ASSETS) {
        // The folders are installed as shared state before any scene is built, because the scenes
        // load their assets through them. The destructor takes them out again.
        StreamingAssets::UseFolders(&folders);
        ResourceFiles::UseFolders(&folders);
        TavrentTools::AdmobID::UseSettings(AdScene::ShippedIds());
        StartSettings::UseSettings(StartValues("0123456789abcdefABCDEF01"));
        engine::Services services;
        auto preferences = std::make_unique<CountedPreferences>();
        // A plain pointer is taken before ownership moves into the services, so tests can inspect
        // the fake afterwards. The same is done for the analytics and the device, and these
        // pointers are good only while the engine lives.
        stored = preferences.get();
        services.preferences = std::move(preferences);
        services.http = std::make_unique<engine::CurlHttpClient>();
        auto log = std::make_unique<CallLog>();
        analytics = log.get();
        services.analytics = std::move(log);
        auto device = std::make_unique<Browser>();
        browser = device.get();
        services.device = std::move(device);
        services.audio = std::make_unique<engine::Audio>(engine::Audio::Output::Null);
        services.ads = std::make_unique<engine::SimulatedAdNetwork>(engine::AdSimulation{});
        engine = std::make_unique<engine::Engine>();
        // The services go in before the router, the media layer and the scenes are attached, so
        // whatever those start finds the fakes already there.
        engine::GetServices(*engine) = std::move(services);
        input = std::make_unique<engine::InputRouter>(*engine);
        media = std::make_unique<engine::MediaLayer>(*engine, nullptr, nullptr);
        SceneList::RegisterAll(*engine);
    }
    ~StartSceneTest() override {
        // The media layer and the router were built on the engine, so they go first. The engine
        // then goes while the asset folders are still installed, and the shared pointers are
        // cleared last, before the folders member itself is destroyed.
        media.reset();
        input.reset();
        engine.reset();
        StreamingAssets::UseFolders(nullptr);
        ResourceFiles::UseFolders(nullptr);
    }

    // Opens a scene: it is built at the end of the first frame and starts in the second.
    void Open(const char* scene = "StartScene") {
        engine->LoadScene(scene);
        Step();
        Step();
        // Taken after the scene's first running frame, this is the zero point for RunTo. Its
        // argument is a moment in the scene and not a duration: RunTo(1.05) after RunTo(0.95) runs
        // a tenth of a second.
        startedAt = engine->GetTime().time;
    }
    void OpenStartScene() { Open(); }
    void Step() { engine->Step(Frame); }
    // Runs frames until this much game time has passed since the scene started.
    void RunTo(double seconds) {
        while (engine->GetTime().time - startedAt < seconds - 1e-9) Step();
    }
    void Tap(engine::GameObject& object) {
        // The tap is sent to a point on the screen and not to the object, so it takes the same
        // route as a real finger. Press and release fall in one frame, and the step then lets the
        // result show.
        const engine::Vec2 centre = engine::RectTransform::Of(object).ScreenFrame().Center();
        input->PointerDown(Finger, centre);
        input->PointerUp(Finger, centre);
        Step();
    }
    engine::GameObject* Find(const std::string& path) {
        // Paths are relative to the canvas of the open scene, and a scene without one gives null.
        // The engine's own lookup has to be qualified, as this method hides its name.
        engine::GameObject* canvas = engine::Find("Canvas");
        return canvas ? canvas->Find(path) : nullptr;
    }
    bool Showing(const std::string& path) {
        engine::GameObject* object = Find(path);
        // False covers both an object that does not exist and one hidden by itself or by a parent.
        // Checks that something is not showing therefore pass for a mistyped path as well.
        return object && object->ActiveInHierarchy();
    }
    std::string Text(const std::string& path) {
        engine::GameObject* object = Find(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "";
    }
    void TapScreen() { Tap(*Find("StartScreen")); }
    void TapButton(const std::string& name) { Tap(*Find("UnlockMask/panel/" + name)); }
    // The calls from the first of these events on.
    std::vector<std::string> CallsFrom(const std::string& first) {
        // When the event was never sent, the search stops at the end and the result is empty.
        // Tests use this to prove that no such event happened.
        auto it = std::find(analytics->calls.begin(), analytics->calls.end(), first);
        return {it, analytics->calls.end()};
    }

    // The temporary folder is declared before the folders built from its path, so it exists first
    // and is removed last.
    TempFolder dataFolder;
    engine::DataFolders folders;
    CountedPreferences* stored = nullptr;
    CallLog* analytics = nullptr;
    Browser* browser = nullptr;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::InputRouter> input;
    std::unique_ptr<engine::MediaLayer> media;
    double startedAt = 0;  // game time of the open scene's first frame
};

TEST_F(StartSceneTest, OpeningSceneHandsOverToTheStartSceneAfterFiveSeconds) {
    Open("LoadingScene");
    // The two stops bracket the five-second mark by three frames each way, leaving room for the
    // frame or so that a scene change takes.
    RunTo(4.95);
    EXPECT_EQ(engine->ActiveSceneName(), "LoadingScene");
    RunTo(5.05);
    EXPECT_EQ(engine->ActiveSceneName(), "StartScene");
}

TEST_F(StartSceneTest, ATapOrAnyKeyOnTheOpeningCardGoesOnToTheTitleAtOnce) {
    struct Case {
        const char* how;
        std::function<void()> act;
    };
    // Each entry is a different way of dismissing the card. The key with no use on this screen
    // shows that any key will do, and the back key must move on here instead of asking to leave.
    const Case cases[] = {
        {"tap", [this] { Tap(*engine::Find("Canvas")); }},
        {"space", [this] { input->KeyDown("Space"); }},
        {"a lane key bound to nothing here", [this] { input->KeyDown("D"); }},
        {"escape", [this] { input->SendBackKey(); }},
    };
    for (const Case& c : cases) {
        Open("LoadingScene");
        RunTo(0.5);
        c.act();
        Step();
        EXPECT_EQ(engine->ActiveSceneName(), "StartScene") << c.how;
        // The card's own timer, due later, does not open the title a second time.
        const double opened = engine->GetTime().time;
        while (engine->GetTime().time - opened < 5) Step();
        EXPECT_EQ(engine->ActiveSceneName(), "StartScene") << c.how;
    }
}

TEST_F(StartSceneTest, ToolkitAtOneSecondMusicAtTwoAnimationsAtThree) {
    OpenStartScene();
    engine::GameObject* root = engine::Find("SDKManager");
    EXPECT_EQ(root, nullptr) << "inactive, so not found";
    auto* music = engine::Find("bgm")->GetComponent<engine::AudioSource>();
    std::vector<engine::SkeletonAnimation*> titles;
    for (const char* name : {"animation_title", "animation_lanes", "animation_tap"})
        titles.push_back(Find(name)->GetComponent<engine::SkeletonAnimation>());
    // Adds up the enabled flags, so 0 means none of the titles is animating and 3 means they all
    // are.
    auto animating = [&titles] {
        int enabled = 0;
        for (auto* title : titles) enabled += title->Enabled();
        return enabled;
    };

    // Each stage is checked about three frames before and after it is due. The toolkit's managers
    // must be absent before one second and present after it, and the music is still silent at that
    // point.
    RunTo(0.95);
    EXPECT_FALSE(TavrentTools::SDKManager::IsUp());
    EXPECT_EQ(TavrentTools::AdmobManager::GetInstance(), nullptr);
    EXPECT_EQ(TavrentTools::FBManager::GetInstance(), nullptr);
    RunTo(1.05);
    EXPECT_TRUE(TavrentTools::SDKManager::IsUp());
    EXPECT_NE(TavrentTools::AdmobManager::GetInstance(), nullptr);
    EXPECT_NE(TavrentTools::FBManager::GetInstance(), nullptr);
    EXPECT_FALSE(music->IsPlaying());
    RunTo(1.95);
    EXPECT_FALSE(music->IsPlaying());
    RunTo(2.05);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(animating(), 0);
    RunTo(3.05);
    EXPECT_EQ(animating(), 3);

    // The toolkit stays for the run.
    PlayerLocalData::IsAccept(1);
    // With the acceptance stored, this tap goes straight to the main scene. The manager found
    // afterwards shows that the toolkit outlives the scene that brought it up.
    TapScreen();
    Step();
    EXPECT_EQ(engine->ActiveSceneName(), "MainScene");
    EXPECT_NE(TavrentTools::AdmobManager::GetInstance(), nullptr);
}

TEST_F(StartSceneTest, OpeningSendsItsEventsBeforeTheAnalyticsServiceStarts) {
    // A different rate is set first, so that the 60 found afterwards must have been set while the
    // scene opened.
    engine->SetTargetFrameRate(30);
    OpenStartScene();
    EXPECT_EQ(engine->GetTime().targetFrameRate, 60);
    // The whole list is compared in order. The two opening events come before the service starts,
    // and the page begins only after it.
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"OpenGame", "OpenGame_MP3",
                                                          "Start 0123456789abcdefABCDEF01 Google Play",
                                                          "Log on", "Page PlayerOnlineTime"}));
}

TEST_F(StartSceneTest, AnAnalyticsKeyThatIsNotTwentyFourHexDigitsStartsNothing) {
    // The keys have 23 digits, 25 digits, and 24 characters of which the last is not a hex digit.
    // Length and content are thus each tested alone.
    for (const char* key :
         {"0123456789abcdef0123456", "0123456789abcdef012345678", "0123456789abcdef0123456g"}) {
        // The key has to be replaced before the scene opens, since the analytics start during
        // opening. A new log and an emptied call list keep each pass separate from the one before.
        StartSettings::UseSettings(StartValues(key));
        LogCapture log;
        analytics->calls.clear();
        OpenStartScene();
        EXPECT_EQ(analytics->calls, (std::vector<std::string>{"OpenGame", "OpenGame_MP3"})) << key;
        EXPECT_TRUE(log.Contains("AnalyticsKey")) << key;
    }
}

TEST_F(StartSceneTest, TapsBeforeTheToolkitIsUpDoNothing) {
    // Both kinds of player are tried, because a tap would otherwise have different results: the
    // terms panel for one and the main scene for the other. Half a second is well before the
    // toolkit comes up at one second.
    for (int accepted : {0, 1}) {
        PlayerLocalData::IsAccept(accepted);
        OpenStartScene();
        RunTo(0.5);
        TapScreen();
        Step();
        EXPECT_EQ(engine->ActiveSceneName(), "StartScene") << accepted;
        EXPECT_FALSE(Showing("UnlockMask")) << accepted;
        EXPECT_EQ(CallsFrom("StartGame"), std::vector<std::string>{}) << accepted;
    }
}

TEST_F(StartSceneTest, APlayerWhoNeverAcceptedSeesTheTermsOnEveryTap) {
    OpenStartScene();
    RunTo(1.5);
    for (int tap = 0; tap < 3; ++tap) {
        TapScreen();
        EXPECT_TRUE(Showing("UnlockMask")) << tap;
        // The panel is hidden directly, without any of its buttons, so no answer is recorded. The
        // next tap then has to bring it up again by itself.
        Find("UnlockMask")->SetActive(false);
    }
    Step();
    EXPECT_EQ(engine->ActiveSceneName(), "StartScene");
    EXPECT_EQ(PlayerLocalData::IsAccept(), 0);
}

TEST_F(StartSceneTest, AcceptStoresTheAcceptanceAndOpensTheMainScene) {
    OpenStartScene();
    RunTo(1.5);
    TapScreen();
    TapButton("accept");
    EXPECT_EQ(PlayerLocalData::IsAccept(), 1);
    // Accepting sends StartGame_MP3 before StartGame, while a returning player's tap sends them
    // the other way round. The lists are compared in order, so the two paths cannot share one
    // expectation.
    EXPECT_EQ(CallsFrom("Accept"),
              (std::vector<std::string>{"Accept", "Accept_MP3", "StartGame_MP3", "StartGame"}));
    Step();
    EXPECT_EQ(engine->ActiveSceneName(), "MainScene");
}

TEST_F(StartSceneTest, AReturningPlayerEntersWithOneTap) {
    PlayerLocalData::IsAccept(1);
    OpenStartScene();
    RunTo(1.5);
    TapScreen();
    EXPECT_FALSE(Showing("UnlockMask"));
    EXPECT_EQ(CallsFrom("StartGame"), (std::vector<std::string>{"StartGame", "StartGame_MP3"}));
    Step();
    EXPECT_EQ(engine->ActiveSceneName(), "MainScene");
}

TEST_F(StartSceneTest, TheTermsCloseQuitsOnlyOnceThePlayerSaysYesAndStoresNothing) {
    OpenStartScene();
    RunTo(1.5);
    TapScreen();
    // The count is taken once the panel is already up, so that writes made while opening the scene
    // are left out. The comparison at the end covers only the refusal.
    const int writes = stored->writes;
    TapButton("close");
    EXPECT_FALSE(engine->QuitRequested());
    ASSERT_TRUE(Showing("ConfirmMask"));
    EXPECT_EQ(Text("ConfirmMask/Frame/text_question"), "Leave the game?");
    // Answering no takes away the question alone. The terms panel under it stays, which is why its
    // close button can be tapped again straight afterwards.
    Tap(*Find("ConfirmMask/Frame/btn_no"));
    EXPECT_FALSE(engine->QuitRequested());
    EXPECT_FALSE(Showing("ConfirmMask"));
    EXPECT_TRUE(Showing("UnlockMask"));
    TapButton("close");
    Tap(*Find("ConfirmMask/Frame/btn_yes"));
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_EQ(stored->writes, writes);
    EXPECT_EQ(PlayerLocalData::IsAccept(), 0);
    EXPECT_EQ(analytics->calls.back(), "NoAccept");
}

TEST_F(StartSceneTest, TheBackKeyClosesWhatIsOnTopThenAsksToLeave) {
    OpenStartScene();
    RunTo(1.5);
    TapScreen();
    // The terms panel, then the question, then the question again, each by one press.
    for (const bool questionAfter : {false, true, false}) {
        input->SendBackKey();
        Step();
        EXPECT_FALSE(Showing("UnlockMask"));
        EXPECT_EQ(Showing("ConfirmMask"), questionAfter);
        EXPECT_FALSE(engine->QuitRequested());
    }
    EXPECT_EQ(Text("ConfirmMask/Frame/text_question"), "Leave the game?");
    // The question was closed by the last press of the loop, so it has to be opened once more
    // before its yes button can be tapped.
    input->SendBackKey();
    Step();
    Tap(*Find("ConfirmMask/Frame/btn_yes"));
    EXPECT_TRUE(engine->QuitRequested());
    // Leaving from the title is no refusal of the terms.
    EXPECT_NE(analytics->calls.back(), "NoAccept");
}

TEST_F(StartSceneTest, TheDocumentsOpenInTheBrowserFromTheDocumentsHost) {
    OpenStartScene();
    RunTo(1.5);
    TapScreen();
    // Opening a document leaves the terms panel up, so the second button can be tapped without
    // reopening anything. The configured host already ends in a slash, and the expected links
    // contain it just once.
    TapButton("service");
    TapButton("policy");
    EXPECT_EQ(browser->opened, (std::vector<std::string>{"http://docs.test:8480/protocol/tos.txt",
                                                         "http://docs.test:8480/protocol/privacy.txt"}));
    EXPECT_TRUE(Showing("UnlockMask"));
    // A button name the scene does not know must neither change the scene nor quit.
    Find("StartScreen")->GetComponent<GameLogin>()->OnClickButton("other");
    Step();
    EXPECT_EQ(engine->ActiveSceneName(), "StartScene");
    EXPECT_FALSE(engine->QuitRequested());
}

TEST_F(StartSceneTest, TheReadyVideoPlayerHidesTheLoadingIndicator) {
    OpenStartScene();
    EXPECT_TRUE(Showing("loadingMask/loadUI"));
    // The capture starts after the scene has opened, so the line checked at the end comes from the
    // ready message.
    LogCapture log;
    auto* login = engine::FindObjectOfType<GameLogin>();
    // As the desktop host's video player reports ready: a message to the object by name.
    ASSERT_TRUE(engine::SendMessage(*engine, "StartScreen", "setIsPlayerLoadStatus", "ready"));
    // One message sets the loaded flag, hides the loading objects, sends the VideoPlugin event and
    // logs that entering the game is allowed. No frame is run in between, so all of it has to
    // happen during the call.
    EXPECT_TRUE(login->isPlayerLoaded);
    EXPECT_FALSE(Showing("loadingMask"));
    EXPECT_FALSE(login->loadUI->ActiveSelf());
    EXPECT_FALSE(login->loadFailedText->ActiveSelf());
    EXPECT_EQ(analytics->calls.back(), "VideoPlugin");
    EXPECT_TRUE(log.Contains("允许进入游戏"));
}

TEST_F(StartSceneTest, ASceneOpenedDirectlyBringsUpTheToolkitAndTheCatalogue) {
    StartUp::OpenDirectly(*engine, "MainScene");
    Step();
    // The catalogue loads over several frames, so the loop waits until it is ready but gives up
    // after 600 frames, ten seconds of game time. The check on IsLoaded below then fails instead
    // of the test hanging.
    for (int i = 0; i < 600 && !SongLibManager::getInstance().IsLoaded(); ++i) Step();
    EXPECT_EQ(engine->ActiveSceneName(), "MainScene");
    EXPECT_TRUE(TavrentTools::SDKManager::IsUp());
    EXPECT_NE(TavrentTools::AdmobManager::GetInstance(), nullptr);
    EXPECT_TRUE(SongLibManager::getInstance().IsLoaded());
    EXPECT_FALSE(SongLibManager::getInstance().songIDList.empty());

    // The start scene opened afterwards leaves the toolkit as it is.
    TavrentTools::AdmobManager* ads = TavrentTools::AdmobManager::GetInstance();
    OpenStartScene();
    // This runs past the one-second mark at which the start scene brings up the toolkit. Finding
    // the same manager afterwards shows that no second one replaced it.
    RunTo(1.5);
    EXPECT_EQ(TavrentTools::AdmobManager::GetInstance(), ads);
}

// A scan of the songs folders running behind the title shows how far it has come, and only
// while it runs.
TEST_F(StartSceneTest, ASongScanBehindTheTitleShowsHowFarItHasCome) {
    OpenStartScene();
    EXPECT_FALSE(Showing("songScan/bar"));
    auto& scan = *Find("songScan")->GetComponent<SongScanBar>();
    ImportedSongs::ScanProgress progress{.running = true, .done = 0, .total = 0};
    // The bar reads its numbers through this function, which refers to the local variable. Each
    // new value assigned to the variable therefore appears after the next step, without a real
    // scan.
    scan.source = [&progress] { return progress; };
    Step();
    EXPECT_TRUE(Showing("songScan/bar"));
    EXPECT_EQ(Text("songScan/bar/text_scan"), "Looking for your songs...");
    // With a total of 0 the bar only says it is looking. Once the total is known it shows the
    // count, and 50 of 200 fills a quarter of it.
    progress = {.running = true, .done = 50, .total = 200};
    Step();
    EXPECT_EQ(Text("songScan/bar/text_scan"), "Reading your songs: 50 / 200");
    EXPECT_FLOAT_EQ(Find("songScan/bar/fill")->GetComponent<engine::Image>()->fillAmount, 0.25f);
    // The default value means no scan is running, and that alone must hide the bar again.
    progress = {};
    Step();
    EXPECT_FALSE(Showing("songScan/bar"));
}

}  // namespace
