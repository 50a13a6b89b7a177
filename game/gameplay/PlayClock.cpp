/*
 * Turns audio clock readings into track time: with startTime 10 and rate 1.5, a reading of 12
 * gives 3.
 */
#include "game/gameplay/PlayClock.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

double PlayClock::Now() const {
    return ((audio ? audio->ClockTime() : 0) - startTime) * rate;
}

double PlayClock::At(double unscaledTime) const {
    if (!audio || !engine) return -startTime * rate;
    return (audio->ClockTimeAgo(engine->GetTime().unscaledTime - unscaledTime) - startTime) * rate;
}
