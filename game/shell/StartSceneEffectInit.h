#pragma once
// The start scene's staged effects, all counted from the scene's start in game time: the
// toolkit's root object comes up at 1 s, the music at 2 s, the title animations at 3 s.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

class StartSceneEffectInit : public engine::Component {
public:
    static constexpr double ToolkitSeconds = 1;
    static constexpr double MusicSeconds = 2;
    static constexpr double AnimationSeconds = 3;

    std::vector<engine::GameObject*> AnimArr;  // objects whose skeletal animations wait for 3 s
    engine::AudioSource* bgm = nullptr;        // the music, silent until 2 s
    engine::GameObject* SDKManager = nullptr;  // the toolkit's root object, inactive until 1 s

    void Start() override;

    // Waits `delay` seconds of game time, runs the action once and ends.
    engine::Routine EffectInit(std::function<void()> action, double delay);
};
