#pragma once
// On a completion animation: its end event opens the result screen a second later.

#include "engine/core/Component.h"

class AnimationCallBack : public engine::Component {
public:
    static constexpr double ResultDelaySeconds = 1;

    // The animation's end event.
    void AnimationCompletedCallBack();
};
