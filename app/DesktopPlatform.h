#pragma once
// The desktop platform of one run: the data folder with the log file, the shipped assets,
// the settings, and the platform services the engine holds (sound included).

#include <memory>

#include "app/AppOptions.h"
#include "engine/platform/Services.h"
#include "engine/services/DataFolders.h"
#include "engine/services/DesktopNativeHost.h"
#include "engine/services/Settings.h"

class DesktopPlatform {
public:
    // Null (logged) when the shipped assets cannot be found.
    static std::unique_ptr<DesktopPlatform> Create(const AppOptions& options);

    // The services for the engine; called once.
    engine::Services TakeServices() { return std::move(services); }
    const engine::DataFolders& Folders() const { return folders; }
    const engine::Settings& GetSettings() const { return settings; }
    engine::DesktopNativeHost& Host() const { return *host; }

private:
    DesktopPlatform(const AppOptions& options, engine::DataFolders folders, engine::Settings settings);

    engine::DataFolders folders;
    engine::Settings settings;
    engine::Services services;
    std::shared_ptr<engine::DesktopNativeHost> host;
};
