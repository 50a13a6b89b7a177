// The main scene's sign-in button against the real fourbeat-server on a free loopback port as
// the social provider, through the desktop social SDK: the test plays the browser with plain
// HTTP requests to the server's sign-in page and to the game's loopback redirect.

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "MainSceneFixture.h"
#include "MainSceneServer.h"
#include "RecordingBrowser.h"
#include "SettingsOf.h"
#include "StepWithSockets.h"
#include "engine/platform/Services.h"
#include "engine/render/Renderer.h"
#include "engine/social/LoopbackRedirect.h"
#include "engine/social/OAuthSignIn.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneRenderer.h"
#include "game/online/DailyUrl.h"
#include "game/online/ServerUrl.h"
#include "game/toolkit/FBManager.h"

namespace {

using TavrentTools::FBManager;

// "http://host:port/path?query" split for an httplib client.
struct Address {
    std::string host;
    int port = 0;
    // Starts at the first slash after the port and keeps the query, ready to be passed to Get.
    std::string target;
};

Address Split(const std::string& url) {
    static const std::regex parts(R"(http://([^:/]+):(\d+)(/.*))");
    std::smatch match;
    if (!std::regex_match(url, match, parts)) return {};
    return {match[1], std::stoi(match[2]), match[3]};
}

class MainSceneSignInServerTest : public MainSceneFixture {
protected:
    void SetUp() override {
#ifndef FOURBEAT_SERVER_BINARY
        GTEST_SKIP() << "fourbeat-server is not part of this build";
#else
        server = StartMainSceneServer(dataFolder.Path());
        port = server->Port();
        ASSERT_GT(port, 0) << server->Output();
        provider = std::make_unique<httplib::Client>("127.0.0.1", port);
        // The scene's engine again, now with the desktop social SDK and a browser the test plays.
        input.reset();
        engine.reset();
        engine::Services services = MakeServices();
        curl = static_cast<engine::CurlHttpClient*>(services.http.get());
        auto opener = std::make_unique<RecordingBrowser>();
        browser = opener.get();
        services.device = std::move(opener);
        services.social = std::make_unique<engine::OAuthSignIn>(
            engine::OAuthSettings{"http://127.0.0.1:" + std::to_string(port) + "/", "fourbeat-desktop",
                                  dataFolder / "social_token.json"},
            *services.http, services.device.get());
        engine = std::make_unique<engine::Engine>();
        engine::GetServices(*engine) = std::move(services);
        input = std::make_unique<engine::InputRouter>(*engine);
        SceneList::RegisterAll(*engine);
#endif
    }

    bool StepUntil(const std::function<bool()>& done) {
        return StepWithSocketsUntil([this] { Step(); }, *curl, done);
    }
    // Taps the button; the query of the sign-in page the browser was sent to.
    engine::LoopbackRedirect::Query TapSignIn() {
        const std::size_t before = browser->opened.size();
        Tap("home_ui_top_bg/btn_facebook");
        if (browser->opened.size() != before + 1) {
            ADD_FAILURE() << "the browser was not opened";
            return {};
        }
        const Address page = Split(browser->opened.back());
        EXPECT_EQ(page.port, port);
        const auto shown = provider->Get(page.target);
        EXPECT_TRUE(shown && shown->status == 200);
        return engine::ParseQuery(page.target.substr(page.target.find('?') + 1));
    }
    // Submits one of the page's forms with the request's parameters (some replaced); the
    // address the server sends the browser back to.
    std::string Submit(const std::string& path, engine::LoopbackRedirect::Query request,
                       const std::vector<std::pair<std::string, std::string>>& fields) {
        httplib::Params form(request.begin(), request.end());
        for (const auto& [name, value] : fields) form.emplace(name, value);
        const auto reply = provider->Post(path, form);
        if (!reply || reply->status != 302) {
            ADD_FAILURE() << path << " answered " << (reply ? reply->status : 0);
            return {};
        }
        return reply->get_header_value("Location");
    }
    // The browser follows the redirect to the game's loopback port.
    void Follow(const std::string& location, int status = 200) {
        const Address back = Split(location);
        ASSERT_EQ(back.host, "127.0.0.1");
        httplib::Client loopback(back.host, back.port);
        const auto page = loopback.Get(back.target);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, status);
    }
    int PictureDownloads() {
        const std::string output = server->Output();
        int count = 0;
        for (std::size_t at = output.find("GET /graph/picture"); at != std::string::npos;
             at = output.find("GET /graph/picture", at + 1))
            ++count;
        return count;
    }
    engine::Image& Avatar() {
        return *Find("home_ui_top_bg/img_profile_bg/facebook_ava")->GetComponent<engine::Image>();
    }
    void Reopen() {
        engine->LoadScene("MainScene");
        for (int i = 0; i < 3; ++i) Step();
    }
    void Screenshot(const std::string& name) {
        auto renderer = engine::Renderer::Create({.headless = true, .width = 540, .height = 960});
        ASSERT_TRUE(renderer);
        engine::SceneRenderer::Draw(*engine, *renderer);
        EXPECT_TRUE(renderer->SaveScreenshot(dataFolder / name));
    }

    LogCapture log;
    std::unique_ptr<ServerProcess> server;
    int port = 0;
    std::unique_ptr<httplib::Client> provider;
    engine::CurlHttpClient* curl = nullptr;
    RecordingBrowser* browser = nullptr;
};

TEST_F(MainSceneSignInServerTest, ASignInThroughTheLoopbackRedirectFillsTheProfileAndPaysOnce) {
    Player(5, 100);
    Open();
    const auto request = TapSignIn();
    EXPECT_EQ(engine->GetTime().timeScale, 0.0f);  // while the browser has the player
    const std::string location = Submit(
        "/oauth/register", request, {{"account", "amy_1"}, {"user_name", "Amy"}, {"password", "hunter22"}});
    Follow(location);
    ASSERT_TRUE(StepUntil([] { return !FBManager::GetInstance()->GetUserInfo().name.empty(); }));
    Step();
    EXPECT_EQ(engine->GetTime().timeScale, 1.0f);

    FBManager& manager = *FBManager::GetInstance();
    const auto& info = manager.GetUserInfo();
    EXPECT_EQ(info.name, "Amy");
    EXPECT_FALSE(info.userId.empty());
    EXPECT_NE(info.avatarUrl.find("/graph/picture?id=" + info.userId), std::string::npos);
    const std::string avatarFile = (dataFolder / "avatar" / (info.userId + ".bytes")).string();
    EXPECT_EQ(info.avatarPatch, avatarFile);
    engine::Preferences& keys = *engine::GetServices(*engine).preferences;
    EXPECT_EQ(keys.GetString(FBManager::IsLoggedInKey), "true");
    EXPECT_EQ(keys.GetString(FBManager::IdKey), info.userId);
    EXPECT_EQ(keys.GetString(FBManager::NameKey), "Amy");
    EXPECT_EQ(keys.GetString(FBManager::AvatarPathKey), avatarFile);
    EXPECT_EQ(keys.GetString(FBManager::AvatarUrlKey), info.avatarUrl);
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 300);
    EXPECT_EQ(Text("home_ui_top_bg/img_profile_bg/text_playname"), "Amy");
    ASSERT_TRUE(StepUntil([&] { return Avatar().sprite != nullptr; }));
    EXPECT_TRUE(std::filesystem::is_regular_file(avatarFile));
    EXPECT_EQ(PictureDownloads(), 1);

    // Nothing secret reached the game's log or the server's.
    const std::string code = location.substr(location.find("code=") + 5, 64);
    std::ifstream tokenFile(dataFolder / "social_token.json");
    const std::string token = nlohmann::json::parse(tokenFile)["access_token"];
    for (const std::string& secret : {code, token, std::string("hunter22")}) {
        EXPECT_FALSE(log.Contains(secret)) << secret;
        EXPECT_EQ(server->Output().find(secret), std::string::npos) << secret;
    }
    EXPECT_EQ(server->Output().find(request.at("state")), std::string::npos);

    // Signed in, a second Login does nothing and never calls back.
    bool calledBack = false;
    manager.Login([&](bool) { calledBack = true; });
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FALSE(calledBack);
    EXPECT_EQ(browser->opened.size(), 1u);

    // The next scene start shows the profile without asking anyone.
    Reopen();
    EXPECT_FALSE(Showing("home_ui_top_bg/btn_facebook"));
    EXPECT_NE(Avatar().sprite, nullptr);
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 300);
    EXPECT_EQ(PictureDownloads(), 1);
    Screenshot("main-scene-signed-in.png");
}

// Signed in with a name of spaces, accents and another script, the player is known by it
// on the game server (rankings show it, not the device's random name); the rest of the
// server's profile stays as it was.
TEST_F(MainSceneSignInServerTest, TheSignedInNameBecomesThePlayersNameOnTheGameServer) {
    struct GameServerHere {
        explicit GameServerHere(int port) {
            ServerUrl::UseSettings(SettingsOf({{"DevelopmentBaseUrl", "http://127.0.0.1"},
                                               {"DevelopmentMode", "true"},
                                               {"ServerPort", std::to_string(port).c_str()}}));
            DailyUrl::UseSettings(SettingsOf({}));
        }
        ~GameServerHere() {
            ServerUrl::UseSettings(SettingsOf({}));
            DailyUrl::UseSettings(SettingsOf({}));
        }
    } gameServer(port);
    const auto profile = [this](const std::string& user) {
        const auto reply = provider->Get("/user/msg?user_id=" + user + "&aim_user_id=" + user);
        return reply && reply->status == 200 ? nlohmann::json::parse(reply->body)["data"] : nlohmann::json();
    };
    Player(5, 100);
    Open();
    ASSERT_TRUE(StepUntil([] { return !PlayerLocalData::userID().empty(); })) << server->Output();
    const std::string user = PlayerLocalData::userID();
    const nlohmann::json before = profile(user);
    ASSERT_TRUE(before.is_object()) << server->Output();
    ASSERT_NE(before["user_name"], nullptr);

    const std::string name = "Am\u00e9lie D. \u674e";
    Follow(Submit("/oauth/register", TapSignIn(),
                  {{"account", "amelie_1"}, {"user_name", name}, {"password", "hunter22"}}));
    ASSERT_TRUE(StepUntil([&] { return profile(user)["user_name"] == name; })) << server->Output();
    nlohmann::json after = profile(user);
    after["user_name"] = before["user_name"];
    EXPECT_EQ(after, before) << "only the name changed";
    EXPECT_EQ(Text("home_ui_top_bg/img_profile_bg/text_playname"), name);
}

TEST_F(MainSceneSignInServerTest, AForgedStateASpentCodeOrAnotherVerifierFailsTheSignIn) {
    ASSERT_EQ(provider
                  ->Post("/user/register", "account=amy_1&password=hunter22&user_name=Amy&avatar=",
                         "application/x-www-form-urlencoded")
                  ->status,
              200);
    Player(5, 100);
    Open();
    const std::vector<std::pair<std::string, std::string>> amy = {{"account", "amy_1"},
                                                                  {"password", "hunter22"}};
    const auto expectFailed = [&](const char* what, int coins) {
        ASSERT_TRUE(StepUntil([&] { return log.Contains("FB登陆失败"); })) << what;
        EXPECT_TRUE(log.Contains("login error")) << what;
        EXPECT_EQ(PlayerLocalData::PlayerCoin(), coins) << what;
        EXPECT_TRUE(Showing("home_ui_top_bg/btn_facebook")) << what;
        EXPECT_NE(engine::GetServices(*engine).preferences->GetString(FBManager::IsLoggedInKey), "true")
            << what;
        log.logs.clear();
        log.errors.clear();
    };

    // A redirect that does not carry the sign-in's state is refused; the sign-in waits on
    // for its own, and the next tap replaces it.
    auto request = TapSignIn();
    std::string location = Submit("/oauth/authorize", request, amy);
    Follow(std::regex_replace(location, std::regex("state=[^&]*"), "state=forged"), 400);
    for (int i = 0; i < 10; ++i) engine->Step(1.0 / 60);
    EXPECT_FALSE(log.Contains("FB登陆失败"));
    EXPECT_FALSE(FBManager::GetInstance()->IsLoggedIn());
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 100);

    // A code spent already by a sign-in of its own.
    request = TapSignIn();
    const std::string spent = Submit("/oauth/authorize", request, amy);
    Follow(spent);
    // Until it pays, the sign-in still waits for the user: that reply, landing after the
    // sign-out, would complete the next tap's sign-in.
    ASSERT_TRUE(StepUntil([] { return PlayerLocalData::PlayerCoin() == 300; }));
    FBManager::GetInstance()->Logout();
    Reopen();
    request = TapSignIn();
    const std::string spentCode = spent.substr(spent.find("code=") + 5, 64);
    Follow(request.at("redirect_uri") + "?code=" + spentCode + "&state=" + request.at("state"));
    expectFailed("spent code", 300);

    // A code made for another challenge than the game's verifier answers.
    request = TapSignIn();
    auto tampered = request;
    tampered["code_challenge"] = "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM";
    Follow(Submit("/oauth/authorize", tampered, amy));
    expectFailed("another verifier", 300);
}

}  // namespace
