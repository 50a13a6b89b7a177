/*
 * Keeps the services in an engine part whose hooks look each one up as they run, so a service
 * given or replaced later is used from the next call on, and a null one is skipped.
 */
#include "engine/platform/Services.h"

#include <array>

namespace engine {
namespace {

class ServicesPart : public EnginePart {
public:
    explicit ServicesPart(Engine& engine)
        : hooks{engine.AddFrameHook(FramePhase::Clocks, [this](const Time& time) { SampleClocks(time); }),
                engine.AddFrameHook(FramePhase::Http, [this](const Time&) { Poll(); }),
                engine.AddSceneLeftListener([this] { StopSceneSounds(); })} {}
    ~ServicesPart() override {
        // The callbacks hold this, so they are unhooked before services is destroyed.
        for (Subscription& hook : hooks) hook.Dispose();
    }

    Services services;

private:
    void SampleClocks(const Time& time) {
        // Real frame time, not the game time that animations advance by.
        if (services.audio) services.audio->BeginFrame(time.unscaledDeltaTime);
    }
    // The sign-in's redirects first: they start transfers of their own.
    void Poll() {
        if (services.social) services.social->Poll();
        if (services.http) services.http->Poll();
    }
    // A persistent player's sounds were played to stay.
    void StopSceneSounds() {
        if (services.audio) services.audio->StopSceneSources();
    }

    std::array<Subscription, 3> hooks;
};

}  // namespace

Services& GetServices(Engine& engine) {
    return engine.Part<ServicesPart>().services;
}

}  // namespace engine
