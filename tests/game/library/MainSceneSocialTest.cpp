// The main scene's social account button over a fake social SDK: 200 coins and the profile in
// its place for each sign-in, the profile at once when signed in already, and the share and
// invite roles that only log.

#include <filesystem>
#include <memory>
#include <string>

#include "FakeSocialSignIn.h"
#include "FileText.h"
#include "LogCapture.h"
#include "LoopbackServer.h"
#include "MainSceneFixture.h"
#include "engine/platform/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/online/Game_Facebook.h"
#include "game/scenes/SceneParts.h"
#include "game/toolkit/FBManager.h"

namespace {

using TavrentTools::FBManager;

class MainSceneSocialTest : public MainSceneFixture {
protected:
    MainSceneSocialTest() {
        picture.Serve("/amy.png", FileText(std::string(FOURBEAT_ASSETS) + "/Resources/UI/icon_coin.png"));
        // The scene's engine again, now with a social SDK.
        input.reset();
        engine.reset();
        engine::Services services = MakeServices();
        auto social = std::make_unique<FakeSocialSignIn>();
        sdk = social.get();
        services.social = std::move(social);
        engine = std::make_unique<engine::Engine>();
        engine::GetServices(*engine) = std::move(services);
        input = std::make_unique<engine::InputRouter>(*engine);
        SceneList::RegisterAll(*engine);
    }

    // The player signs in through the button; the graph answers.
    void SignInByTap() {
        Tap("home_ui_top_bg/btn_facebook");
        ASSERT_TRUE(sdk->loginDone);
        sdk->SignedIn("42");
        ASSERT_EQ(sdk->graphs.size(), 1u);
        sdk->Graph(R"({"id":"42","name":"Amy","picture":{"data":{"url":")" + picture.Url("/amy.png") +
                   R"("}}})");
        Step();
    }
    engine::Image& Avatar() {
        return *Find("home_ui_top_bg/img_profile_bg/facebook_ava")->GetComponent<engine::Image>();
    }
    bool WaitForAvatar() {
        for (int i = 0; i < 600 && !Avatar().sprite; ++i) {
            static_cast<engine::CurlHttpClient&>(*engine::GetServices(*engine).http).Wait(5);
            Step();
        }
        return Avatar().sprite != nullptr;
    }
    std::string Toast() { return engine->Find("toastObject/text_toast")->GetComponent<engine::Text>()->text; }

    LogCapture log;
    LoopbackServer picture;
    FakeSocialSignIn* sdk = nullptr;
};

TEST_F(MainSceneSocialTest, EachSignInThroughTheButtonCreditsTwoHundredCoinsAndShowsTheProfile) {
    Player(5, 100);
    Open();
    EXPECT_TRUE(Showing("home_ui_top_bg/btn_facebook"));
    EXPECT_FALSE(Showing("home_ui_top_bg/img_profile_bg"));

    SignInByTap();
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 300);
    EXPECT_EQ(Toast(), "Get 200 Coins !");
    EXPECT_EQ(Text("home_ui_top_bg/gold_bg/text_gold_num"), "300");
    EXPECT_FALSE(Showing("home_ui_top_bg/btn_facebook"));
    EXPECT_TRUE(Showing("home_ui_top_bg/img_profile_bg"));
    EXPECT_EQ(Text("home_ui_top_bg/img_profile_bg/text_playname"), "Amy");
    // The name at once, the picture once it has come.
    EXPECT_EQ(Avatar().sprite, nullptr);
    ASSERT_TRUE(WaitForAvatar());

    // Signed out and back in the menus, the button is there again and pays again.
    FBManager::GetInstance()->Logout();
    engine->LoadScene("MainScene");
    Step();
    Step();
    EXPECT_TRUE(Showing("home_ui_top_bg/btn_facebook"));
    SignInByTap();
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 500);
    EXPECT_TRUE(Showing("home_ui_top_bg/img_profile_bg"));
    // The picture is the file kept from before.
    EXPECT_NE(Avatar().sprite, nullptr);
}

TEST_F(MainSceneSocialTest, SignedInAtSceneStartTheProfileShowsAtOnceAndNothingIsCredited) {
    Player(5, 100);
    Open();
    SignInByTap();
    ASSERT_TRUE(WaitForAvatar());
    engine->LoadScene("MainScene");
    // Loaded, started, then the profile shown from the work queue.
    Step();
    Step();
    Step();
    EXPECT_TRUE(log.Contains("本地已经登陆Facebook\n请对界面做对应的改变"));
    EXPECT_FALSE(Showing("home_ui_top_bg/btn_facebook"));
    EXPECT_TRUE(Showing("home_ui_top_bg/img_profile_bg"));
    EXPECT_EQ(Text("home_ui_top_bg/img_profile_bg/text_playname"), "Amy");
    EXPECT_NE(Avatar().sprite, nullptr);
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 300);
    EXPECT_EQ(sdk->logIns, 1);
}

TEST_F(MainSceneSocialTest, AFailedSignInChangesNothingButTheLog) {
    Player(5, 100);
    Open();
    Tap("home_ui_top_bg/btn_facebook");
    sdk->Refused("access_denied");
    Step();
    EXPECT_TRUE(log.Contains("FB登陆失败\n请检查原因..."));
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 100);
    EXPECT_TRUE(Showing("home_ui_top_bg/btn_facebook"));
    EXPECT_FALSE(Showing("home_ui_top_bg/img_profile_bg"));
}

TEST_F(MainSceneSocialTest, ShareAndInviteOnlyLogTheirWarnings) {
    Open();
    struct Case {
        bool share;
        bool invite;
        const char* warning;
    };
    for (const Case& c : {Case{true, false, "需要填写对应的参数"}, Case{false, true, "该逻辑暂未编写"},
                          Case{true, true, "需要填写对应的参数"}}) {
        engine::GameObject& button =
            SceneParts::Rect("btn_share", engine->Find("Canvas"), {0.5f, 0.5f}, {0, 0}, {10, 10});
        SceneParts::Picture(button, {1, 1, 1, 1});
        SceneParts::Clickable(button);
        auto& role = button.AddComponent<Game_Facebook>();
        role.UseShare = c.share;
        role.UseInvite = c.invite;
        Step();
        button.GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_EQ(log.warnings.back(), c.warning);
        button.Destroy();
        Step();
    }
    EXPECT_EQ(sdk->logIns, 0);
}

}  // namespace
