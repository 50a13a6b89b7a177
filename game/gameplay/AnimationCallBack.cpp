#include "game/gameplay/AnimationCallBack.h"

#include "engine/core/Engine.h"
#include "game/common/EngineCalls.h"
#include "game/contract/SceneNames.h"

void AnimationCallBack::AnimationCompletedCallBack() {
    After(ResultDelaySeconds, [] {
        EngineCalls::SetAudioPaused(false);
        engine::Engine::Current().LoadScene(SceneNames::Result);
    });
}
