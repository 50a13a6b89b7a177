/*
 * Ties input, animation and drawing to the engine's frame through hooks that last as long as the
 * layer does. Animated components are found by walking down from the engine's root objects, held
 * as weak handles and then advanced. The hooks keep plain references and pointers, so the engine,
 * renderer and input must stay alive until the layer is gone.
 */
#include "engine/render/MediaLayer.h"

#include "engine/core/Engine.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SkeletonAnimation.h"

namespace engine {

MediaLayer::MediaLayer(Engine& engine, Renderer* renderer, SdlInput* input) {
    if (input)
        hooks.push_back(engine.AddFrameHook(FramePhase::Input,
                                            [input](const Time& time) { input->Pump(time.unscaledTime); }));
    // Added even without input or renderer, so animations also move on in headless runs.
    hooks.push_back(engine.AddFrameHook(FramePhase::Animation, [&engine](const Time& time) {
        AdvanceAnimations(engine, static_cast<float>(time.deltaTime));
    }));
    if (renderer) {
        hooks.push_back(engine.AddFrameHook(FramePhase::Render, [&engine, renderer](const Time&) {
            SceneRenderer::Draw(engine, *renderer);
            renderer->Present();
        }));
    }
}

MediaLayer::~MediaLayer() {
    for (Subscription& hook : hooks) hook.Dispose();
}

void MediaLayer::AdvanceAnimations(const Engine& engine, float seconds) {
    // Gathered first: an end event may create or destroy animated objects.
    std::vector<Weak<SkeletonAnimation>> skeletons;
    std::vector<Weak<Animator>> animators;
    std::vector<Weak<ParticleEffect>> effects;
    for (GameObject* root : engine.RootObjects()) {
        for (auto* skeleton : root->GetComponentsInChildren<SkeletonAnimation>())
            skeletons.emplace_back(skeleton);
        for (auto* animator : root->GetComponentsInChildren<Animator>()) animators.emplace_back(animator);
        for (auto* effect : root->GetComponentsInChildren<ParticleEffect>()) effects.emplace_back(effect);
    }
    // Each handle is resolved just before use, because an earlier Advance may have destroyed or
    // disabled the object. Objects created meanwhile were not gathered and wait for the next call.
    for (auto& skeleton : skeletons)
        if (SkeletonAnimation* live = skeleton.Get(); live && live->IsActiveAndEnabled())
            live->Advance(seconds);
    for (auto& animator : animators)
        if (Animator* live = animator.Get(); live && live->IsActiveAndEnabled()) live->Advance(seconds);
    for (auto& effect : effects)
        if (ParticleEffect* live = effect.Get(); live && live->IsActiveAndEnabled()) live->Advance(seconds);
}

}  // namespace engine
