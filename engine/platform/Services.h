#pragma once
// The platform services an engine holds for the game. Any may be null (tests, headless).

#include <chrono>
#include <functional>
#include <memory>

#include "engine/ads/AdNetwork.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/services/Analytics.h"
#include "engine/services/Device.h"
#include "engine/services/Http.h"
#include "engine/services/NativeHost.h"
#include "engine/services/Preferences.h"
#include "engine/social/SocialSignIn.h"

namespace engine {

struct Services {
    std::unique_ptr<Preferences> preferences;  // stored int and text entries
    std::unique_ptr<HttpClient> http;          // polled once per frame
    std::unique_ptr<Analytics> analytics;      // event log
    std::unique_ptr<Device> device;            // identity, reachability, browser
    std::unique_ptr<Audio> audio;              // clips, output clock, global pause
    std::unique_ptr<AdNetwork> ads;            // banners, interstitials, rewarded videos
    std::shared_ptr<NativeHost> host;          // installed apps, store pages, host methods
    std::unique_ptr<SocialSignIn> social;  // social account; polled once per frame; may use http and device
    std::function<std::chrono::system_clock::time_point()> wallClock;  // date and time; null: the system's
};

// The engine's services, empty until given (GetServices(engine) = ...). The first call
// hooks them into the engine's frames: the audio clock is sampled at the frame's start,
// the sign-in then HTTP are polled at its HTTP step, and a scene's sounds stop with it.
// They go after every object of the engine.
Services& GetServices(Engine& engine = Engine::Current());

}  // namespace engine
