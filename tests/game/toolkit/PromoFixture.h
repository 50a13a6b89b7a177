/*
 * Prepares everything the promotion tests need before any toolkit object exists: services, data
 * folder, addresses, and a server holding the catalogue and three pictures per game. A test then
 * calls BringUp to create the manager and StepUntil to run frames while requests are answered, and
 * checks the cache folder, the request counts and the log. The data folders and the promotion
 * settings are set through static calls, so they are shared by the whole process and not tied to
 * one fixture.
 */
#pragma once
// The cross-promotion over a loopback promotion server: a catalogue of the shipped promotion
// pictures, the toolkit brought up as the start scene does, a recording native host and a
// data folder of the test's own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeNativeHost.h"
#include "FileText.h"
#include "LogCapture.h"
#include "LoopbackServer.h"
#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/DataFolders.h"
#include "engine/services/Settings.h"
#include "game/common/PersistentData.h"
#include "game/toolkit/PromoManager.h"
#include "game/toolkit/SDKManager.h"

class PromoFixture : public testing::Test {
protected:
    // The package names the server paths and the cached files, while art only selects the shipped
    // file whose bytes are served.
    struct Game {
        std::string title;
        std::string package;
        std::string art;  // the shipped promotion pictures' name
    };
    // Tests rely on this order, since they index both this list and the manager's list by
    // position.
    const std::vector<Game> games = {{"Bubble Orbit", "com.example.bubbles", "com.fourbeat.bubbleorbit"},
                                     {"Pocket Pianist", "com.example.piano", "com.fourbeat.pocketpianist"},
                                     {"Sky Stack", "com.example.stack", "com.fourbeat.skystack"}};

    PromoFixture() : folders(data.Path(), data.Path()) {
        engine::GetServices(engine) = Services(http, host);
        PersistentData::UseFolders(&folders);
        // Named strings, because the array below stores only their character pointers, which must
        // stay valid until the settings have been merged. The null pointer ends that array.
        const std::string base = "FOURBEAT_PROMOTION_BASE_URL=" + server.Url("/");
        const std::string catalogue = "FOURBEAT_PROMOTION_CATALOGUE_URL=" + server.Url("/V2/GameAndroid.xml");
        const char* environment[] = {base.c_str(), catalogue.c_str(), nullptr};
        engine::Settings settings;
        settings.MergeEnvironment(environment);
        TavrentTools::PromoManager::UseSettings(settings);
        server.Serve("/V2/GameAndroid.xml", Catalogue(games));
        for (const Game& game : games) {
            // These paths must match the ones Catalogue writes. The base address ends in a slash,
            // so "p/com.example.bubbles_icon.png" is requested as
            // "/p/com.example.bubbles_icon.png".
            server.Serve("/p/" + game.package + "_icon.png", Shipped(game.art + "_icon.png"));
            server.Serve("/p/" + game.package + ".gif", Shipped(game.art + ".gif"));
            server.Serve("/p/" + game.package + "_banner.png", Shipped(game.art + "_banner.png"));
        }
    }
    // Takes the pointer back before the folders member is destroyed, which happens after this
    // body.
    ~PromoFixture() override { PersistentData::UseFolders(nullptr); }

    // Text is inserted without escaping, so titles and packages must not contain markup
    // characters.
    static std::string Catalogue(const std::vector<Game>& list) {
        std::string xml = "<?xml version=\"1.0\"?>\n<gifts>\n";
        for (const Game& game : list)
            xml += "<gift><title>" + game.title + "</title><info>About " + game.title +
                   "</info><packagename>" + game.package + "</packagename><icon_imagePath>p/" + game.package +
                   "_icon.png</icon_imagePath><icon_gifPath>p/" + game.package +
                   ".gif</icon_gifPath><icon_bannerPath>p/" + game.package +
                   "_banner.png</icon_bannerPath></gift>\n";
        return xml + "</gifts>\n";
    }
    static std::string Shipped(const std::string& name) {
        return FileText(std::string(FOURBEAT_ASSETS) + "/server/V2/promo/" + name);
    }
    static engine::Services Services(engine::CurlHttpClient*& client,
                                     const std::shared_ptr<FakeNativeHost>& host) {
        engine::Services services;
        auto made = std::make_unique<engine::CurlHttpClient>();
        client = made.get();
        services.http = std::move(made);
        services.host = host;
        return services;
    }

    // The toolkit's root object, as the start scene activates it: the manager starts next frame.
    TavrentTools::PromoManager& BringUp() {
        engine::GameObject& root = engine.CreateObject("SDKManager");
        // Switched off while the component is added, so that activation finds the root complete.
        // The manager has to exist as soon as SetActive(true) returns.
        root.SetActive(false);
        root.AddComponent<TavrentTools::SDKManager>();
        root.SetActive(true);
        TavrentTools::PromoManager* manager = TavrentTools::PromoManager::GetInstance();
        // EXPECT is used because ASSERT cannot be used in a function that returns a value.
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    bool StepUntil(const std::function<bool()>& done, int frames = 1000) {
        return StepUntilAnswered(engine, *http, done, frames);
    }
    // Counts every request that is not for the catalogue, so a request for an unexpected path
    // shows up too.
    int PictureRequests() const { return server.AllRequests() - server.Requests("/V2/GameAndroid.xml"); }
    std::filesystem::path Old(const std::string& name) const { return data / "Promotion/old" / name; }

    LogCapture log;
    TempFolder data;
    engine::DataFolders folders;
    LoopbackServer server;
    std::shared_ptr<FakeNativeHost> host = std::make_shared<FakeNativeHost>();
    engine::CurlHttpClient* http = nullptr;
    // Declared last and so destroyed first, while the server, the folders and the host it uses
    // still exist.
    engine::Engine engine;
};
