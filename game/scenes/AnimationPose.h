#pragma once
// The look of a stand-in animation (scene content). Every frame it hands what the
// skeleton or animator on its object plays to `pose`: the animation's name and how far
// its run has come, 0 to 1 (empty and 0 when nothing plays). The pose places, scales and
// fades the object's children.

#include <functional>
#include <string_view>

#include "engine/core/Component.h"

class AnimationPose : public engine::Component {
public:
    using Pose = std::function<void(std::string_view animation, float progress)>;

    int track = 0;  // the skeleton's track that drives the look
    Pose pose;

    void Update() override;
};

namespace PoseCurves {

// 0 before `from`, 1 after `to`, eased in between (smoothstep).
float Phase(float progress, float from, float to);
// From a to b by t.
float Mix(float a, float b, float t);

}  // namespace PoseCurves
