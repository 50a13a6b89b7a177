/*
 * Once the delay is over, unpauses the audio and loads the scene SceneAfterPlay names at that
 * moment.
 */
#include "game/gameplay/AnimationCallBack.h"

#include "engine/core/Engine.h"
#include "game/common/EngineCalls.h"
#include "game/gameplay/GameManager.h"

void AnimationCallBack::AnimationCompletedCallBack() {
    After(ResultDelaySeconds, [] {
        EngineCalls::SetAudioPaused(false);
        engine::Engine::Current().LoadScene(GameManager::SceneAfterPlay());
    });
}
