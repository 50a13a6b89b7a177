/*
 * Sets up what one run needs from the desktop. Create finds the assets, settles the data folder,
 * names the log file and loads the settings; the constructor then makes the services from them, in
 * an order set by what each one needs from those before it.
 */
#include "app/DesktopPlatform.h"

#include "common/AssetsLookup.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/DesktopDevice.h"
#include "engine/services/DesktopNativeHost.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/SqlitePreferences.h"
#include "engine/social/OAuthSignIn.h"
#include "game/contract/SettingKeys.h"

std::unique_ptr<DesktopPlatform> DesktopPlatform::Create(const AppOptions& options) {
    const fourbeat::AssetsLookup lookup = fourbeat::FindAssets(options.assets);
    if (lookup.folder.empty()) {
        engine::LogError(lookup.Error());
        return nullptr;
    }
    const std::filesystem::path& assets = lookup.folder;
    engine::DataFolders folders(
        options.dataDir.empty() ? engine::DataFolders::DefaultDataFolder() : options.dataDir, assets);
    // Named before the first ordinary message so that the assets folder is recorded in the file; a
    // failed lookup returns before this point.
    engine::SetLogFile(folders.DataPath() / "fourbeat.log");
    engine::Log("assets folder " + assets.string());
    engine::Settings settings = engine::Settings::Load(assets / "settings.json", options.settingsFile);
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<DesktopPlatform>(
        new DesktopPlatform(options, std::move(folders), std::move(settings)));
}

DesktopPlatform::DesktopPlatform(const AppOptions& options, engine::DataFolders dataFolders,
                                 engine::Settings runSettings)
    : folders(std::move(dataFolders)), settings(std::move(runSettings)) {
    // Held in a local pointer first because the device is built from the preferences; moving the
    // pointer into services leaves the object itself where it was.
    auto preferences = std::make_unique<engine::SqlitePreferences>(folders.DataPath() / "preferences.db");
    services.device =
        std::make_unique<engine::DesktopDevice>(*preferences, settings.GetBool(SettingKeys::Offline));
    services.preferences = std::move(preferences);
    services.http = std::make_unique<engine::CurlHttpClient>();
    services.analytics = std::make_unique<engine::FileAnalytics>(folders.DataPath() / "analytics.jsonl");
    // Headless, a null output moved on by the frames, so a play runs faster than real time.
    services.audio = std::make_unique<engine::Audio>(options.headless ? engine::Audio::Output::Null
                                                                      : engine::Audio::Output::Hardware);
    services.ads = std::make_unique<engine::SimulatedAdNetwork>(engine::AdSimulation::FromSettings(settings));
    // Shared between this class and services, so Host() still works after TakeServices has moved
    // the services away.
    host = std::make_shared<engine::DesktopNativeHost>(engine::DesktopNativeHost::FromSettings(settings));
    services.host = host;
    // Sign-in is given the HTTP client and the device made above, so both have to exist by now.
    services.social = std::make_unique<engine::OAuthSignIn>(
        engine::OAuthSettings::FromSettings(settings, folders.DataPath()), *services.http,
        services.device.get());
}
