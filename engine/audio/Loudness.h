#pragma once
// How loud a sound is, by EBU R128 (libebur128), and the gain that brings it to a level.

#include <optional>
#include <span>

namespace engine {

struct Loudness {
    double lufs = 0;  // integrated loudness, LUFS
    double peak = 0;  // the largest sample, full scale 1
};

// Of a clip in the output format (interleaved stereo at 48 kHz); nothing when it is too
// short or too quiet to measure (silence).
std::optional<Loudness> MeasureLoudness(std::span<const float> samples);

// The gain that plays a sound of `measured` loudness at `targetLufs`, lowered where it would
// lift the peak past full scale.
float GainTo(const Loudness& measured, double targetLufs);

}  // namespace engine
