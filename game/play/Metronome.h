#pragma once
// A steady beat on the audio clock for timing calibration, and where a tap falls against it.

#include <optional>

namespace play {

class Metronome {
public:
    static constexpr double Bpm = 120;
    static constexpr double BeatSeconds = 60 / Bpm;

    // firstBeat: the clock time of beat 0, seconds.
    explicit constexpr Metronome(double firstBeat) : firstBeat(firstBeat) {}

    // The clock time of beat n.
    constexpr double Beat(long n) const { return firstBeat + static_cast<double>(n) * BeatSeconds; }
    // The first beat at or after `time`.
    long NextBeat(double time) const;
    // A tap's signed error against its nearest beat, ms (between half a beat early and half
    // a beat late); none for a tap more than half a beat before the first beat.
    std::optional<float> ErrorMs(double tap) const;

private:
    double firstBeat;
};

}  // namespace play
