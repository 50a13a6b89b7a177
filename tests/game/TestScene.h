#pragma once
// An engine that reads the test fixtures under tests/game/data by file:// URL, as the
// game reads its shipped StreamingAssets; or another assets folder, with its Resources
// and a silent audio output.

#include <filesystem>
#include <functional>
#include <memory>

#include "TempFolder.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/DataFolders.h"
#include "engine/services/MemoryPreferences.h"
#include "game/common/ResourceFiles.h"
#include "game/common/StreamingAssets.h"

class FixtureEngine {
public:
    FixtureEngine() : folders(dataFolder.Path(), FOURBEAT_GAME_TEST_DATA) {
        engine::GetServices(engine) = MakeServices();
        StreamingAssets::UseFolders(&folders);
    }
    explicit FixtureEngine(const std::filesystem::path& assets) : folders(dataFolder.Path(), assets) {
        engine::GetServices(engine) = MakeServices(true);
        StreamingAssets::UseFolders(&folders);
        ResourceFiles::UseFolders(&folders);
    }
    ~FixtureEngine() {
        StreamingAssets::UseFolders(nullptr);
        ResourceFiles::UseFolders(nullptr);
    }

    // Runs frames until done holds; false when it still does not after many frames.
    bool StepUntil(const std::function<bool()>& done, int frames = 10000) {
        for (int i = 0; i < frames && !done(); ++i) engine.Step(1.0 / 60);
        return done();
    }

private:
    static engine::Services MakeServices(bool withAudio = false) {
        engine::Services services;
        if (withAudio) services.audio = std::make_unique<engine::Audio>(engine::Audio::Output::Null);
        services.http = std::make_unique<engine::CurlHttpClient>();
        services.preferences = std::make_unique<engine::MemoryPreferences>();
        return services;
    }

    TempFolder dataFolder;
    engine::DataFolders folders;

public:
    engine::Engine engine;
};
