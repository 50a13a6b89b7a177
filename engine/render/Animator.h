#pragma once
// A stand-in for a state animator: named states with lengths (scene content), each with an
// optional event run when the state reaches its end, as animation events do. Play starts a
// state from its beginning; a state plays once and holds at its end.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/render/Animated.h"

namespace engine {

class Animator : public Component, public Animated {
public:
    Signal<const std::string&> stateEnded;  // after the state's own end event

    void AddState(std::string name, float duration, std::function<void()> endEvent = {});
    // Logs an error and keeps the current state when there is no such state.
    void Play(std::string_view state);
    const std::string& CurrentState() const { return current; }
    bool IsPlaying() const { return playing; }
    // 0 at the start of the state, 1 at its end.
    float NormalizedTime() const;

    // Moves the state on; run at the animation step of the frame.
    void Advance(float seconds) override;

private:
    struct State {
        float duration = 0;
        std::function<void()> endEvent;
    };
    std::map<std::string, State, std::less<>> states;
    std::string current;
    float time = 0;
    bool playing = false;
};

}  // namespace engine
