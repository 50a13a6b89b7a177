/*
 * Synthesises every instrument as a mono sample vector, one call per event, with no state kept
 * between calls. RenderVoice picks the function for the event's part. The pitched voices build on
 * shared pieces: band-limited oscillators, a low-pass, an envelope and a plucked-string model,
 * while most drums shape seeded noise with exponential decays. Each function sizes its own buffer,
 * including the tail, so the mixer can simply add the result at the onset.
 */
#include "tools/songsynth/Voices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace songsynth {
namespace {

constexpr double Pi = 3.14159265358979323846;

// Cheap deterministic noise, seeded per event so a song renders the same every time.
class Noise {
public:
    // Seeds are small, close numbers taken from the step, so they are multiplied up to spread them
    // over the 32-bit range. Unsigned overflow wraps by definition.
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // Reading the state as signed and dividing by 2^31 gives values from -1 to 1.
        return static_cast<float>(static_cast<int32_t>(state_) / 2147483648.0);
    }

private:
    uint32_t state_;
};

// Correction that rounds off a waveform's jump to reduce aliasing. Phase runs from 0 to 1 and dt
// is the phase step per sample. It is nonzero only within one sample of the wrap: it rises towards
// 1 just before it, restarts at -1 and returns to 0 at phase dt.
double PolyBlep(double phase, double dt) {
    if (phase < dt) {
        const double t = phase / dt;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - dt) {
        const double t = (phase - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// At phase 0 the naive value -1 minus the correction -1 gives 0, the middle of the jump.
double Saw(double phase, double dt) {
    return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
}

double Square(double phase, double dt) {
    const double naive = phase < 0.5 ? 1.0 : -1.0;
    // A square has two edges per cycle. The rising one at phase 0 adds the correction; the falling
    // one at 0.5 subtracts it, found by shifting the phase half a cycle.
    return naive + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
}

// Two cascaded one-pole low-passes: soft enough for every part here.
class LowPass {
public:
    // The cutoff may change on every sample, but the state carries over, so each voice needs its
    // own instance. The cap at 0.45 of the rate keeps the cutoff below half the sample rate. At
    // 48000 Hz, a 1300 Hz cutoff gives g of about 0.16.
    float Process(float x, double cutoff, int rate) {
        const double g = 1.0 - std::exp(-2.0 * Pi * std::min(cutoff, rate * 0.45) / rate);
        a_ += g * (x - a_);
        b_ += g * (a_ - b_);
        return static_cast<float>(b_);
    }

private:
    double a_ = 0, b_ = 0;
};

// Attack, decay to sustain while held, then release.
double Adsr(double t, double held, double attack, double decay, double sustain, double release) {
    // Decay and release are time constants, not lengths: after one of them, about 37 % of the
    // distance remains. With attack 0.006, decay 0.18 and sustain 0.65, a note held 0.186 s has
    // reached about 0.78, and a release of 0.12 brings that to about 0.29 after another 0.12 s.
    double level;
    if (t < attack) {
        level = t / attack;
    } else {
        level = sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
    }
    if (t > held) {
        // Release starts from the level actually reached, even when the note ends during the
        // attack, so the envelope does not jump.
        const double atRelease =
            held < attack ? held / attack : sustain + (1.0 - sustain) * std::exp(-(held - attack) / decay);
        level = atRelease * std::exp(-(t - held) / release);
    }
    return level;
}

std::vector<float> Kick(const Event& e, const VoiceSettings& s) {
    const int n = static_cast<int>(0.45 * s.rate);
    std::vector<float> out(n);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / s.rate;
        // The pitch drops from 168 Hz towards 48 Hz before kitTone scales it. The phase is
        // accumulated because the frequency changes on every sample.
        const double hz = (48.0 + 120.0 * std::exp(-t * 28.0)) * s.kitTone;
        phase += hz / s.rate;
        // The click lasts 2 ms, 96 samples at 48000 Hz, and falls linearly from 0.4.
        const double click = i < s.rate / 500 ? 0.4 * (1.0 - double(i) / (s.rate / 500)) : 0.0;
        out[i] = static_cast<float>((std::sin(2 * Pi * phase) * std::exp(-t * 7.0) + click) *
                                    (e.accent ? 1.0 : 0.85));
    }
    return out;
}

std::vector<float> Snare(const Event& e, const VoiceSettings& s) {
    const int n = static_cast<int>(0.3 * s.rate);
    std::vector<float> out(n);
    // The seed depends only on the step, so the same step gives the same noise. Each noise voice
    // uses its own multiplier and offset.
    Noise noise(e.step * 31 + 7);
    float previous = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / s.rate;
        const float raw = noise.Next();
        // Subtracting part of the previous sample weakens the low frequencies and leaves the tonal
        // body to fill them.
        const float bright = raw - 0.6f * previous;
        previous = raw;
        const double body = std::sin(2 * Pi * 190.0 * s.kitTone * t) * std::exp(-t * 30.0);
        out[i] =
            static_cast<float>((0.55 * bright * std::exp(-t * 16.0) + 0.5 * body) * (e.accent ? 1.0 : 0.8));
    }
    return out;
}

// Serves both hats: a decay of 70 over 0.06 s is a short tick, 9 over 0.35 s rings on. The
// difference of neighbouring noise samples removes most of the low end.
std::vector<float> Hat(const Event& e, const VoiceSettings& s, double decay, double seconds) {
    const int n = static_cast<int>(seconds * s.rate);
    std::vector<float> out(n);
    Noise noise(e.step * 17 + 3);
    float previous = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / s.rate;
        const float raw = noise.Next();
        out[i] = static_cast<float>((raw - previous) * 0.5 * std::exp(-t * decay));
        previous = raw;
    }
    return out;
}

std::vector<float> Crash(const Event& e, const VoiceSettings& s) {
    const int n = static_cast<int>(1.8 * s.rate);
    std::vector<float> out(n);
    Noise noise(e.step * 13 + 5);
    float previous = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / s.rate;
        const float raw = noise.Next();
        // At 2.2 per second the level is down to about 2 % when the buffer ends at 1.8 s.
        out[i] = static_cast<float>((raw - 0.8f * previous) * 0.6 * std::exp(-t * 2.2));
        previous = raw;
    }
    return out;
}

// Plucked string: a ring one period long is filled with noise and read round and round. At 48000
// Hz, 440 Hz gives a ring of 109 samples, so pitch is quantised to whole samples, more coarsely
// for high notes.
std::vector<float> KarplusStrong(double hz, double seconds, double damping, double brightness, uint32_t seed,
                                 int rate) {
    const int n = static_cast<int>(seconds * rate);
    const int period = std::max(2, static_cast<int>(std::lround(rate / hz)));
    std::vector<float> ring(period);
    Noise noise(seed);
    LowPass soften;
    // Filtering the starting noise sets the tone of the pluck; the cutoff follows the pitch, so a
    // higher brightness keeps more harmonics.
    for (auto& v : ring) v = soften.Process(noise.Next(), hz * brightness, rate);
    std::vector<float> out(n);
    for (int i = 0; i < n; ++i) {
        const int at = i % period;
        const int next = (i + 1) % period;
        out[i] = ring[at];
        // Averaging neighbours on each pass wears away high harmonics first, and damping below 1
        // makes the whole string die out.
        ring[at] = static_cast<float>(damping * 0.5 * (ring[at] + ring[next]));
    }
    // A short fade keeps the cut-off end from clicking.
    const int fade = std::min(n, rate / 50);
    for (int i = 0; i < fade; ++i) out[n - 1 - i] *= float(i) / fade;
    return out;
}

std::vector<float> Lead(const Event& e, const VoiceSettings& s) {
    const double hz = MidiToHz(e.pitch);
    const double dt = hz / s.rate;
    // The pluck has its own decay, so it bypasses the envelope and oscillators below.
    if (s.lead == "pluck") return KarplusStrong(hz, e.duration + 0.4, 0.996, 8.0, e.step * 7 + 1, s.rate);
    const double release = s.lead == "bell" ? 0.6 : 0.12;
    // Four release constants of tail let the envelope fall to about 2 % of its level at release
    // before the buffer ends.
    const int n = static_cast<int>((e.duration + release * 4) * s.rate);
    std::vector<float> out(n);
    LowPass filter;
    double phase = 0, phase2 = 0, modPhase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / s.rate;
        // Vibrato at 5.5 Hz, 0.4 % deep, grows in over the first half second so short notes stay
        // steady.
        const double vibrato = 1.0 + 0.004 * std::sin(2 * Pi * 5.5 * t) * std::min(1.0, t * 2);
        phase = std::fmod(phase + dt * vibrato, 1.0);
        // The second saw runs 0.6 % sharp, so the pair beats slowly; only the saw lead uses it.
        phase2 = std::fmod(phase2 + dt * vibrato * 1.006, 1.0);
        double v;
        double env = Adsr(t, e.duration, 0.006, 0.18, 0.65, release);
        if (s.lead == "saw") {
            v = filter.Process(float(0.5 * (Saw(phase, dt) + Saw(phase2, dt))), 900 + 2600 * std::exp(-t * 4),
                               s.rate);
        } else if (s.lead == "triangle") {
            v = 4.0 * std::fabs(phase - 0.5) - 1.0;
        } else if (s.lead == "bell") {
            // A modulator at 3.5 times the pitch gives partials off the harmonic series, and its
            // depth fades so the strike is brighter than the ring.
            modPhase = std::fmod(modPhase + dt * 3.5, 1.0);
            v = std::sin(2 * Pi * phase + 2.2 * std::exp(-t * 5) * std::sin(2 * Pi * modPhase));
            // Replaces the envelope above: a 2 ms attack, then a decay that ignores the held
            // length until half a second after the note, when a faster one joins in.
            env = std::exp(-t * 2.8) * std::min(1.0, t / 0.002) *
                  (t > e.duration + 0.5 ? std::exp(-(t - e.duration - 0.5) * 10) : 1.0);
        } else if (s.lead == "organ") {
            v = 0.6 * std::sin(2 * Pi * phase) + 0.3 * std::sin(4 * Pi * phase) +
                0.15 * std::sin(8 * Pi * phase);
            env = Adsr(t, e.duration, 0.01, 0.3, 0.9, 0.08);
        } else {
            // Any other lead name, including the default, ends up here as a filtered square.
            v = filter.Process(float(Square(phase, dt)), 1400 + 2500 * std::exp(-t * 6), s.rate);
        }
        out[i] = static_cast<float>(v * env);
    }
    return out;
}

std::vector<float> Bass(const Event& e, const VoiceSettings& s) {
    const double hz = MidiToHz(e.pitch);
    const double dt = hz / s.rate;
    // The note is held for 95 % of its duration; the extra 0.2 s is five release constants, by
    // which time the level is below 1 %.
    const int n = static_cast<int>((e.duration * 0.95 + 0.2) * s.rate);
    std::vector<float> out(n);
    LowPass filter;
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / s.rate;
        phase = std::fmod(phase + dt, 1.0);
        double v;
        if (s.bass == "sine") {
            v = std::sin(2 * Pi * phase) + 0.25 * std::sin(4 * Pi * phase);
        } else if (s.bass == "fm") {
            // The modulator shares the carrier's phase, so the partials stay harmonic while the
            // extra brightness dies away.
            v = std::sin(2 * Pi * phase + 1.8 * std::exp(-t * 9) * std::sin(2 * Pi * phase));
        } else {
            const double raw = s.bass == "square" ? Square(phase, dt) : Saw(phase, dt);
            v = filter.Process(float(raw), 180 + 1400 * std::exp(-t * 14), s.rate);
        }
        out[i] = static_cast<float>(v * Adsr(t, e.duration * 0.95, 0.004, 0.25, 0.7, 0.04));
    }
    return out;
}

std::vector<float> Pad(const Event& e, const VoiceSettings& s) {
    const double hz = MidiToHz(e.pitch);
    const int n = static_cast<int>((e.duration + 1.2) * s.rate);
    std::vector<float> out(n);
    LowPass filter;
    // Staggered starting phases keep the three oscillators from beginning as one loud wave; the
    // detuning of about 0.45 % either way then makes them drift.
    double phases[3] = {0.0, 0.33, 0.67};
    const double detune[3] = {1.0, 1.0045, 0.9956};
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / s.rate;
        double v = 0;
        for (int k = 0; k < 3; ++k) {
            const double dt = hz * detune[k] / s.rate;
            phases[k] = std::fmod(phases[k] + dt, 1.0);
            v += s.pad == "choir" ? std::sin(2 * Pi * phases[k]) + 0.35 * std::sin(4 * Pi * phases[k])
                                  : Saw(phases[k], dt);
        }
        // The three are summed before filtering, so one filter serves them all. The choir is built
        // from sines and skips it.
        v = s.pad == "choir" ? v / 3 : filter.Process(float(v / 3), 1300, s.rate);
        out[i] = static_cast<float>(v * Adsr(t, e.duration, 0.3, 1.0, 0.8, 0.35));
    }
    return out;
}

std::vector<float> Arp(const Event& e, const VoiceSettings& s) {
    // Fixed at 0.35 s whatever the event's duration. The lower damping makes it fade faster than
    // the plucked lead.
    return KarplusStrong(MidiToHz(e.pitch), 0.35, 0.985, 20.0, e.step * 11 + 2, s.rate);
}

// A wooden knock with a pitched ring: the tutorial's cue for every note.
std::vector<float> Cue(const Event& e, const VoiceSettings& s) {
    const double hz = MidiToHz(e.pitch);
    const int n = static_cast<int>((e.duration + 0.3) * s.rate);
    std::vector<float> out(n);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / s.rate;
        // The knock stays at 900 Hz for every pitch and is down to 5 % after 50 ms, leaving the
        // ring to carry the note.
        const double knock = std::sin(2 * Pi * 900 * t) * std::exp(-t * 60);
        const double ring = std::sin(2 * Pi * hz * t) * Adsr(t, e.duration, 0.002, 0.25, 0.35, 0.08);
        out[i] = static_cast<float>(0.6 * knock + 0.6 * ring);
    }
    return out;
}

}  // namespace

// Equal temperament around note 69 at 440 Hz; 12 steps double the frequency, so 57 gives 220 Hz.
double MidiToHz(int pitch) {
    return 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
}

std::vector<float> RenderVoice(const Event& event, const VoiceSettings& settings) {
    switch (event.part) {
        case Part::Kick:
            return Kick(event, settings);
        case Part::Snare:
            return Snare(event, settings);
        case Part::Hat:
            return Hat(event, settings, 70.0, 0.06);
        case Part::OpenHat:
            return Hat(event, settings, 9.0, 0.35);
        case Part::Crash:
            return Crash(event, settings);
        case Part::Bass:
            return Bass(event, settings);
        case Part::Pad:
            return Pad(event, settings);
        case Part::Lead:
            return Lead(event, settings);
        case Part::Arp:
            return Arp(event, settings);
        case Part::Cue:
            return Cue(event, settings);
    }
    // A part outside the cases gives no samples, which RenderSong mixes as silence.
    return {};
}

}  // namespace songsynth
