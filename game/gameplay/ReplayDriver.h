#pragma once
// Plays a watched replay through the lanes' keys, each input at its own moment of the play
// clock, so the keys, flicks and holds show as the player pressed them: a down with a flick
// of the same lane at the same moment is that lane's flick key, any other down its hold key,
// an up lets go of whichever is down. It answers the start panel as the autoplayer does.

#include <array>

#include "engine/core/Component.h"
#include "game/play/Replay.h"

class ReplayDriver : public engine::Component {
public:
    play::Replay replay;  // what is played

    void Start() override;

private:
    enum class Held { Up, Key, Flick };

    // The frame's inputs, before the frame's input is used.
    void Tick();
    // Event `index` at real second `at`; returns how many events it took.
    std::size_t Drive(std::size_t index, double at);

    std::size_t next = 0;
    std::array<Held, 4> held{Held::Up, Held::Up, Held::Up, Held::Up};
};
