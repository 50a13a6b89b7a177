#include "engine/platform/MediaLayer.h"

#include "engine/core/Engine.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Animated.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SceneRenderer.h"

namespace engine {

MediaLayer::MediaLayer(Engine& engine, Renderer* renderer, SdlInput* input) {
    if (input)
        hooks.push_back(engine.AddFrameHook(FramePhase::Input,
                                            [input](const Time& time) { input->Pump(time.unscaledTime); }));
    hooks.push_back(engine.AddFrameHook(FramePhase::Animation, [this, &engine](const Time& time) {
        AdvanceAnimations(engine, static_cast<float>(time.deltaTime));
    }));
    if (renderer) {
        // A frame that would draw what the screen already shows is not drawn again; a play
        // changes every frame, an idle menu seldom. Once a second it is drawn all the same,
        // in case the window system lost what was shown.
        hooks.push_back(engine.AddFrameHook(FramePhase::Render, [this, &engine, renderer](const Time& time) {
            renderer->BeginRecording();
            SceneRenderer::Draw(engine, *renderer);
            const bool due = time.unscaledTime - shownAt >= IdleRedrawSeconds;
            if (renderer->ShowRecording(due)) shownAt = time.unscaledTime;
        }));
    }
}

MediaLayer::~MediaLayer() {
    for (Subscription& hook : hooks) hook.Dispose();
}

void MediaLayer::AdvanceAnimations(const Engine& engine, float seconds) {
    // Gathered again only when components came alive or left; an end event that creates or
    // destroys animated objects changes the list from the next frame.
    if (engine.LiveChanges() != gatheredAt) {
        gatheredAt = engine.LiveChanges();
        animated.clear();
        for (Component* component : engine.LiveComponents()) {
            if (auto* moving = dynamic_cast<Animated*>(component)) animated.emplace_back(component, moving);
        }
    }
    for (auto& [handle, advance] : animated)
        if (Component* live = handle.Get(); live && live->IsActiveAndEnabled()) advance->Advance(seconds);
}

}  // namespace engine
