// The social account manager over a fake social SDK and a fake HTTP client for the picture,
// with preferences in a file so that a test can start the game again.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FakeHttpClient.h"
#include "FakeSocialSignIn.h"
#include "FileText.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "engine/platform/Services.h"
#include "engine/services/DataFolders.h"
#include "engine/services/SqlitePreferences.h"
#include "game/common/PersistentData.h"
#include "game/toolkit/FBManager.h"
#include "game/toolkit/SDKManager.h"

namespace {

using TavrentTools::FBManager;

constexpr const char* PictureUrl = "http://provider.test/graph/picture?id=42&v=1";

std::string Me(const std::string& url = PictureUrl, const std::string& name = "Amy") {
    return R"({"id":"42","name":")" + name + R"(","picture":{"data":{"url":")" + url + R"("}}})";
}

class FBManagerTest : public ::testing::Test {
protected:
    FBManagerTest() : folders(folder.Path(), FOURBEAT_ASSETS) {
        PersistentData::UseFolders(&folders);
        Run();
    }
    ~FBManagerTest() override {
        input.reset();
        engine.reset();
        PersistentData::UseFolders(nullptr);
    }

    // A run of the game over the same stored preferences: the toolkit comes up.
    void Run() {
        input.reset();
        engine.reset();
        engine::Services services;
        services.preferences = std::make_unique<engine::SqlitePreferences>(folder / "preferences.db");
        auto client = std::make_unique<FakeHttpClient>();
        http = client.get();
        services.http = std::move(client);
        auto social = std::make_unique<FakeSocialSignIn>();
        sdk = social.get();
        services.social = std::move(social);
        engine = std::make_unique<engine::Engine>();
        engine::GetServices(*engine) = std::move(services);
        input = std::make_unique<engine::InputRouter>(*engine);
        engine::GameObject& root = engine->CreateObject("SDKManager");
        root.SetActive(false);
        root.AddComponent<TavrentTools::SDKManager>();
        root.SetActive(true);
        manager = FBManager::GetInstance();
        ASSERT_NE(manager, nullptr);
        refreshes = 0;
        manager->refreshAvatar.AddListener([this] { ++refreshes; });
    }
    std::string Key(const char* key) const {
        return engine::GetServices(*engine).preferences->GetString(key);
    }
    void Login() {
        manager->Login([this](bool success) { results.push_back(success); });
    }
    // Signs in through the SDK and answers the graph; the picture download is left waiting.
    void SignIn(const std::string& me = Me()) {
        Login();
        if (sdk->loginDone) sdk->SignedIn("42");
        ASSERT_EQ(sdk->graphs.size(), 1u);
        EXPECT_EQ(sdk->graphs[0].first, "me?fields=id,name,picture{url}");
        sdk->Graph(me);
    }
    // Answers the n-th picture download with the shipped coin picture and runs it to its end.
    void DeliverPicture(std::size_t n) {
        http->AnswerOk(PictureRequests().at(n),
                       FileText(std::string(FOURBEAT_ASSETS) + "/Resources/UI/icon_coin.png"));
        for (int i = 0; i < 20; ++i) engine->Step(1.0 / 60);
    }
    // The requests for pictures (the promotion manager asks for its catalogue too).
    std::vector<std::size_t> PictureRequests() const {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < http->sent.size(); ++i)
            if (http->Request(i).url.starts_with("http://provider.test/") ||
                http->Request(i).url.starts_with("file:"))
                found.push_back(i);
        return found;
    }
    std::filesystem::path AvatarFile() const { return folder / "avatar" / "42.bytes"; }

    LogCapture log;
    TempFolder folder;
    engine::DataFolders folders;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::InputRouter> input;
    FakeHttpClient* http = nullptr;
    FakeSocialSignIn* sdk = nullptr;
    FBManager* manager = nullptr;
    std::vector<bool> results;
    int refreshes = 0;
};

TEST_F(FBManagerTest, SignInFillsTheRecordAndTheFiveKeysAndFetchesThePictureOnce) {
    EXPECT_TRUE(manager->isInit);
    EXPECT_EQ(sdk->inits, 1);
    EXPECT_EQ(sdk->activations, 1);  // from the start's callback
    EXPECT_FALSE(manager->IsLoggedIn());
    EXPECT_EQ(manager->GetUserInfo().avatarPatch, (folder / "avatar").string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "avatar"));
    EXPECT_TRUE(log.Contains("FacebookManager Init"));

    SignIn();
    EXPECT_EQ(sdk->permissions, std::vector<std::string>{"public_profile"});
    EXPECT_EQ(results, std::vector<bool>{true});
    const auto& info = manager->GetUserInfo();
    EXPECT_EQ(info.userId, "42");
    EXPECT_EQ(info.name, "Amy");
    EXPECT_EQ(info.avatarUrl, PictureUrl);
    EXPECT_EQ(info.avatarPatch, AvatarFile().string());
    EXPECT_EQ(Key(FBManager::IsLoggedInKey), "true");
    EXPECT_EQ(Key(FBManager::IdKey), "42");
    EXPECT_EQ(Key(FBManager::NameKey), "Amy");
    EXPECT_EQ(Key(FBManager::AvatarPathKey), AvatarFile().string());
    EXPECT_EQ(Key(FBManager::AvatarUrlKey), PictureUrl);
    EXPECT_TRUE(log.Contains("userInfo.name=Amy"));

    // The name is there at once; the picture once its download has ended.
    ASSERT_EQ(PictureRequests().size(), 1u);
    EXPECT_EQ(http->Request(PictureRequests()[0]).url, PictureUrl);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(manager->GetAvatarSp(), nullptr);
    DeliverPicture(0);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(AvatarFile()));
    EXPECT_NE(manager->GetAvatarSp(), nullptr);

    // Signed in, Login does nothing and never calls back.
    Login();
    EXPECT_EQ(sdk->logIns, 1);
    EXPECT_EQ(sdk->graphs.size(), 0u);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(FBManagerTest, ARestartRestoresNameAndPictureWithoutARequest) {
    SignIn();
    DeliverPicture(0);
    Run();
    EXPECT_TRUE(manager->IsLoggedIn());
    EXPECT_TRUE(log.Contains("已经登陆了,读取本地数据"));
    const auto& info = manager->GetUserInfo();
    EXPECT_EQ(info.userId, "42");
    EXPECT_EQ(info.name, "Amy");
    EXPECT_EQ(info.avatarUrl, PictureUrl);
    EXPECT_EQ(info.avatarPatch, AvatarFile().string());
    EXPECT_NE(manager->GetAvatarSp(), nullptr);
    for (int i = 0; i < 5; ++i) engine->Step(1.0 / 60);
    EXPECT_TRUE(PictureRequests().empty());
    EXPECT_TRUE(sdk->graphs.empty());
    EXPECT_EQ(sdk->logIns, 0);
}

TEST_F(FBManagerTest, LogoutKeepsRecordAndPictureAndTheNextSignInFetchesOnlyAChangedPicture) {
    SignIn();
    DeliverPicture(0);
    manager->Logout();
    EXPECT_EQ(Key(FBManager::IsLoggedInKey), "false");
    EXPECT_EQ(sdk->logOuts, 1);
    EXPECT_FALSE(manager->IsLoggedIn());
    EXPECT_EQ(manager->GetUserInfo().name, "Amy");
    EXPECT_EQ(Key(FBManager::NameKey), "Amy");
    EXPECT_TRUE(std::filesystem::is_regular_file(AvatarFile()));
    EXPECT_NE(manager->GetAvatarSp(), nullptr);

    // The same address with its file there: shown at once, nothing downloaded.
    SignIn();
    EXPECT_EQ(sdk->logIns, 2);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(PictureRequests().size(), 1u);
    EXPECT_EQ(manager->GetUserInfo().avatarPatch, AvatarFile().string());

    // A new address is downloaded again, into the same file.
    manager->Logout();
    const std::string moved = "http://provider.test/graph/picture?id=42&v=2";
    SignIn(Me(moved, "Amelia"));
    ASSERT_EQ(PictureRequests().size(), 2u);
    EXPECT_EQ(http->Request(PictureRequests()[1]).url, moved);
    EXPECT_EQ(Key(FBManager::AvatarUrlKey), moved);
    EXPECT_EQ(Key(FBManager::NameKey), "Amelia");
    DeliverPicture(1);
    EXPECT_EQ(refreshes, 3);
    EXPECT_EQ(results, (std::vector<bool>{true, true, true}));
}

TEST_F(FBManagerTest, ASignInTheSdkStillHoldsFetchesTheUserAtOnce) {
    sdk->userId = "42";
    SignIn();
    EXPECT_EQ(sdk->logIns, 0);
    EXPECT_EQ(results, std::vector<bool>{true});
    // The stored key is the sign-in's to write, not the fetch's.
    EXPECT_EQ(Key(FBManager::IsLoggedInKey), "");
    EXPECT_EQ(Key(FBManager::NameKey), "Amy");
}

TEST_F(FBManagerTest, FailedSignInsAndUnusableAnswersReportFalse) {
    Login();
    sdk->Refused("cancelled by the player");
    EXPECT_TRUE(log.Contains("login error cancelled by the player"));
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(Key(FBManager::IsLoggedInKey), "");
    EXPECT_TRUE(sdk->graphs.empty());

    struct Case {
        const char* what;
        const char* answer;
    };
    for (const Case& c : {Case{"no text", ""}, Case{"not JSON", "<html>"}, Case{"an array", "[1]"},
                          Case{"an error", R"({"error":{"message":"bad token","code":190}})"},
                          Case{"no name", R"({"id":"42"})"},
                          Case{"an id that leaves the folder", R"({"id":"../42","name":"Amy"})"}}) {
        results.clear();
        sdk->userId = "42";
        Login();
        sdk->Graph(c.answer);
        EXPECT_EQ(results, std::vector<bool>{false}) << c.what;
        EXPECT_EQ(Key(FBManager::NameKey), "") << c.what;
    }
    EXPECT_TRUE(PictureRequests().empty());
}

// A sign-in whose user information never comes must not leave the player signed in with an
// empty record and no way to try again: the stored key goes back to what it was.
TEST_F(FBManagerTest, ASignInWhoseUserNeverCameLeavesThePlayerSignedOutAndFreeToRetry) {
    struct Case {
        const char* what;
        bool loggedOutBefore;  // the key holds "false" rather than nothing
        const char* expectedKey;
    };
    for (const Case& c : {Case{"first sign-in", false, ""}, Case{"after a logout", true, "false"}}) {
        if (c.loggedOutBefore) manager->Logout();
        sdk->userId.clear();
        results.clear();
        Login();
        sdk->SignedIn("42");
        sdk->Graph("");
        EXPECT_EQ(results, std::vector<bool>{false}) << c.what;
        EXPECT_FALSE(manager->IsLoggedIn()) << c.what;
        EXPECT_EQ(engine::GetServices(*engine).preferences->HasKey(FBManager::IsLoggedInKey),
                  c.loggedOutBefore)
            << c.what;
        EXPECT_EQ(Key(FBManager::IsLoggedInKey), c.expectedKey) << c.what;

        // The SDK still holds the sign-in, so the next try only fetches the user again; the
        // stored key is the sign-in's to write, so it stays as it was.
        Login();
        ASSERT_EQ(sdk->graphs.size(), 1u) << c.what;
        sdk->Graph(Me());
        EXPECT_EQ(results, (std::vector<bool>{false, true})) << c.what;
        EXPECT_EQ(Key(FBManager::NameKey), "Amy") << c.what;
    }
}

TEST_F(FBManagerTest, APictureThatDidNotComeLeavesThePlaceholder) {
    SignIn(Me("file:///etc/passwd"));
    EXPECT_TRUE(PictureRequests().empty());
    EXPECT_EQ(refreshes, 1);
    manager->Logout();
    SignIn();
    http->AnswerUnreachable(PictureRequests().at(0));
    for (int i = 0; i < 5; ++i) engine->Step(1.0 / 60);
    EXPECT_EQ(refreshes, 2);
    EXPECT_FALSE(std::filesystem::exists(AvatarFile()));
    EXPECT_EQ(manager->GetAvatarSp(), nullptr);
}

TEST_F(FBManagerTest, TheGameStandsStillWhileTheSignInHidesIt) {
    ASSERT_TRUE(sdk->hideGame);
    engine->Step(1.0 / 60);  // the manager starts
    sdk->hideGame(false);
    engine->Step(1.0 / 60);
    EXPECT_EQ(engine->GetTime().timeScale, 0.0f);
    sdk->hideGame(true);
    engine->Step(1.0 / 60);
    EXPECT_EQ(engine->GetTime().timeScale, 1.0f);

    // A player who closed the browser and came back to the game finds it running.
    sdk->hideGame(false);
    input->SendApplicationPause(true);
    engine->Step(1.0 / 60);
    EXPECT_EQ(engine->GetTime().timeScale, 0.0f);
    input->SendApplicationPause(false);
    engine->Step(1.0 / 60);
    EXPECT_EQ(engine->GetTime().timeScale, 1.0f);
}

TEST_F(FBManagerTest, AStartTheSdkRefusesIsLogged) {
    input.reset();
    engine.reset();
    engine::Services services;
    auto social = std::make_unique<FakeSocialSignIn>();
    social->startSucceeds = false;
    services.social = std::move(social);
    engine = std::make_unique<engine::Engine>();
    engine::GetServices(*engine) = std::move(services);
    engine->CreateObject("SDKManager").AddComponent<TavrentTools::SDKManager>();
    EXPECT_TRUE(log.Contains("Failed to Initialize the Facebook SDK"));
}

}  // namespace
