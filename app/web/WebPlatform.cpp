/*
 * Assembles the browser run's settings and services. Create loads the packaged settings, lays
 * those derived from the page's origin over them, and hands the result to the private constructor.
 * The constructor builds the services in order of dependence, since some are given references to
 * earlier ones.
 */
#include "app/web/WebPlatform.h"

#include <string>
#include <vector>

#include "app/PageOrigin.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/SqlitePreferences.h"
#include "engine/services/web/FetchHttpClient.h"
#include "engine/services/web/WebDevice.h"
#include "engine/social/OAuthSignIn.h"
#include "game/contract/SettingKeys.h"

std::unique_ptr<WebPlatform> WebPlatform::Create(const std::string& pageOrigin) {
    engine::DataFolders folders(DataFolder, AssetsFolder);
    engine::Settings settings = engine::Settings::Load(folders.AssetsPath() / "settings.json");
    const std::vector<std::string> lines = PageOriginSettings(pageOrigin);
    if (lines.empty()) engine::LogError("the page's origin " + pageOrigin + " is no game server");
    // The merge takes a null-terminated array of C strings, as a process environment has. The
    // pointers refer into `lines`, which must stay unchanged until the merge is done.
    std::vector<const char*> environment;
    for (const std::string& line : lines) environment.push_back(line.c_str());
    environment.push_back(nullptr);
    settings.MergeEnvironment(environment.data());
    engine::Log("game server " + pageOrigin);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<WebPlatform>(new WebPlatform(std::move(folders), std::move(settings)));
}

WebPlatform::WebPlatform(engine::DataFolders dataFolders, engine::Settings runSettings)
    : folders(std::move(dataFolders)), settings(std::move(runSettings)) {
    // Held in a local first because the device needs a reference to it. Moving the unique_ptr into
    // services afterwards leaves the object at the same address.
    auto preferences = std::make_unique<engine::SqlitePreferences>(folders.DataPath() / "preferences.db");
    services.device =
        std::make_unique<engine::WebDevice>(*preferences, settings.GetBool(SettingKeys::Offline));
    services.preferences = std::move(preferences);
    services.http = std::make_unique<engine::FetchHttpClient>();
    services.analytics = std::make_unique<engine::FileAnalytics>(folders.DataPath() / "analytics.jsonl");
    services.audio = std::make_unique<engine::Audio>(engine::Audio::Output::Hardware);
    // No thread to deliver the ad network's events on: they come in the frames.
    engine::AdSimulation ads = engine::AdSimulation::FromSettings(settings);
    ads.eventsOnOwnThread = false;
    services.ads = std::make_unique<engine::SimulatedAdNetwork>(ads);
    // The platform keeps its own share, so Host() still works after TakeServices has moved the
    // services out.
    host = std::make_shared<engine::DesktopNativeHost>(engine::DesktopNativeHost::FromSettings(settings));
    services.host = host;
    // Comes last because it is given the HTTP client and the device made above.
    services.social = std::make_unique<engine::OAuthSignIn>(
        engine::OAuthSettings::FromSettings(settings, folders.DataPath()), *services.http,
        services.device.get());
}
