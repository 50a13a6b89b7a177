#pragma once
// The hit-error bar of a play, under the lanes: the judgement windows as bands, a tick per
// judged press at its signed error (early left, late right; a miss at the late edge) that
// fades over a few seconds, and an arrow over the running average of the latest presses.
// The scene shows it only when the player has switched it on.

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Weak.h"

namespace play {
struct JudgedNote;
}

class HitErrorBar : public engine::Component {
public:
    static constexpr double FadeSeconds = 3;  // a tick's life, game time
    static constexpr int AverageOf = 20;      // presses the arrow averages
    static constexpr float HalfWidth = 340;   // layout units from the centre to the cool window's edge

    engine::Template tick;       // one tick, centred on the bar; its image is tinted per judgement
    engine::ObjectHandle ticks;  // where the ticks go
    engine::ObjectHandle arrow;  // "arrow_average", hidden until the first press

    // A head judged by the play's session; hold bodies are not presses and show nothing.
    void Show(const play::JudgedNote& judged);
    void Update() override;

    // Where an error sits along the bar, layout units from its centre (clamped to the edge).
    static float X(double errorMs);
    // The mean of the latest presses' errors, 0 before the first.
    double AverageMs() const;
    int TickCount() const { return static_cast<int>(shown.size()); }

private:
    struct Tick {
        engine::ObjectHandle object;
        double bornAt = 0;
    };
    std::deque<Tick> shown;
    std::deque<float> recent;
};
