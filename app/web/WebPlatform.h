#pragma once
// The browser platform of one run: the data folder (kept in the browser's IndexedDB by the
// page), the preloaded assets, the settings pointed at the server the page came from, and the
// platform services over the browser's own transfers, tabs and Web Audio.

#include <memory>

#include "engine/platform/Services.h"
#include "engine/services/DataFolders.h"
#include "engine/services/DesktopNativeHost.h"
#include "engine/services/Settings.h"

class WebPlatform {
public:
    static constexpr const char* DataFolder = "/data";      // mounted and read back by the page
    static constexpr const char* AssetsFolder = "/assets";  // the preloaded package

    // The page's origin ("http://host:port") is the game server.
    static std::unique_ptr<WebPlatform> Create(const std::string& pageOrigin);

    engine::Services TakeServices() { return std::move(services); }
    const engine::DataFolders& Folders() const { return folders; }
    const engine::Settings& GetSettings() const { return settings; }
    engine::DesktopNativeHost& Host() const { return *host; }

private:
    WebPlatform(engine::DataFolders folders, engine::Settings settings);

    engine::DataFolders folders;
    engine::Settings settings;
    engine::Services services;
    std::shared_ptr<engine::DesktopNativeHost> host;
};
