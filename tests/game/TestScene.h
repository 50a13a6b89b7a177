#pragma once
// An engine that reads the test fixtures under tests/game/data by file:// URL, as the
// game reads its shipped StreamingAssets.

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/DataFolders.h"
#include "engine/services/MemoryPreferences.h"
#include "game/common/StreamingAssets.h"

class FixtureEngine {
public:
    FixtureEngine()
        : dataFolder(MakeDataFolder()), folders(dataFolder, FOURBEAT_GAME_TEST_DATA), engine(MakeServices()) {
        StreamingAssets::UseFolders(&folders);
    }
    ~FixtureEngine() {
        StreamingAssets::UseFolders(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dataFolder, ec);
    }

    // Runs frames until done holds; false when it still does not after many frames.
    bool StepUntil(const std::function<bool()>& done, int frames = 10000) {
        for (int i = 0; i < frames && !done(); ++i) engine.Step(1.0 / 60);
        return done();
    }

private:
    static std::filesystem::path MakeDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fourbeat-game-XXXXXX").string();
        return mkdtemp(pattern.data());
    }
    static engine::Services MakeServices() {
        engine::Services services;
        services.http = std::make_unique<engine::CurlHttpClient>();
        services.preferences = std::make_unique<engine::MemoryPreferences>();
        return services;
    }

    std::filesystem::path dataFolder;
    engine::DataFolders folders;

public:
    engine::Engine engine;
};
