#pragma once
// The play clock of the game scene: the track time, the audio clock less the moment the
// music started, times the play's rate (the music, stretched to it, keeps in step). The scheduler owns it and
// hands it to every note it spawns and to the keys that judge presses, so nothing reaches for it through a
// static.

namespace engine {
class Audio;
class Engine;
}  // namespace engine

class PlayClock {
public:
    // The audio the clock follows, and the engine whose frame clock stamps the events.
    void Attach(const engine::Audio* audio, const engine::Engine* engine) {
        this->audio = audio;
        this->engine = engine;
    }

    double startTime = 0;  // audio clock value at which the track time is 0
    double rate = 1;       // track seconds per second of the audio clock

    // The track time now, seconds (without audio, the audio clock reads 0).
    double Now() const;
    // The track time at a moment of this frame, in real seconds on the frame clock as events
    // carry it (Time::unscaledTime).
    double At(double unscaledTime) const;

private:
    const engine::Audio* audio = nullptr;
    const engine::Engine* engine = nullptr;
};
