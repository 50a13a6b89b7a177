/*
 * Gives online tests a server they control by hand. The constructor puts fake services into the
 * engine and keeps a plain pointer to the HTTP client, through which a test inspects requests and
 * queues answers by index. A queued answer reaches the game when Frames steps the engine, so a
 * test answers, runs frames and then checks.
 */
#pragma once
// An engine with a fake HTTP client, in-memory preferences and a fixed device id, and the
// server addresses set to known values.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "FakeHttpClient.h"
#include "LogCapture.h"
#include "SettingsOf.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "engine/services/Device.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/services/Settings.h"
#include "game/online/DailyUrl.h"
#include "game/online/ServerUrl.h"

class FixedDevice : public engine::Device {
public:
    std::string UniqueId() override { return "device-0001"; }
    bool IsNetworkReachable() const override { return true; }
    void Vibrate() override {}
    void OpenUrl(std::string_view) override {}
};

class OnlineFixture : public testing::Test {
protected:
    OnlineFixture() {
        // MakeServices also sets http through its reference parameter. Fixtures derived from this
        // one run their constructors later and can already use both.
        engine::GetServices(engine) = MakeServices(http);
        UseServer(true);
        DailyUrl::UseSettings(SettingsOf({}));
    }

    static void UseServer(bool developmentMode) {
        ServerUrl::UseSettings(SettingsOf({{"DevelopmentBaseUrl", "http://dev.test"},
                                           {"ReleaseBaseUrl", "https://release.test"},
                                           {"DevelopmentMode", developmentMode ? "true" : "false"},
                                           {"ServerPort", "8080"}}));
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) engine.Step(1.0 / 60);
    }

    engine::Preferences& Preferences() { return *engine::GetServices(engine).preferences; }

    LogCapture log;
    // Not owned: the client belongs to the engine's services, so this pointer is good while they
    // stay in place.
    FakeHttpClient* http = nullptr;
    engine::Engine engine;

private:
    static engine::Services MakeServices(FakeHttpClient*& fake) {
        engine::Services services;
        auto client = std::make_unique<FakeHttpClient>();
        // The pointer has to be taken before the move below, which leaves client empty.
        fake = client.get();
        services.http = std::move(client);
        services.preferences = std::make_unique<engine::MemoryPreferences>();
        services.device = std::make_unique<FixedDevice>();
        return services;
    }
};
