/*
 * Synthesizes short sound effects from small sets of gliding tones instead of sample files. One
 * table pairs each effect name with a function that renders it, and both the list of names and the
 * lookup by name read that table, so a new entry appears in both. The renderer sums the tones,
 * scales the sum to a fixed peak and copies it to both channels.
 */
#include "tools/songsynth/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/songsynth/Voices.h"

namespace songsynth {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int Rate = 48000;

// Filled by position in the effect table, so the order of the fields matters.
struct Tone {
    double start;   // seconds
    double hzFrom;  // pitch glides from here ...
    double hzTo;    // ... to here over the tone
    double seconds;
    double decay;  // amplitude time constant
    double level;
    double bell;  // FM brightness: 0 pure sine
};

StereoBuffer Render(double seconds, const std::vector<Tone>& tones) {
    StereoBuffer out;
    out.rate = Rate;
    const size_t frames = static_cast<size_t>(seconds * Rate);
    out.left.assign(frames, 0.0f);
    for (const Tone& tone : tones) {
        const size_t start = static_cast<size_t>(tone.start * Rate);
        // A tone that runs past the end is cut, and one that starts after it gets a count of 0;
        // the inner min keeps the unsigned subtraction from wrapping.
        const size_t count =
            std::min(frames - std::min(frames, start), static_cast<size_t>(tone.seconds * Rate));
        double phase = 0, modPhase = 0;
        for (size_t i = 0; i < count; ++i) {
            const double t = double(i) / Rate;
            const double hz = tone.hzFrom + (tone.hzTo - tone.hzFrom) * (t / tone.seconds);
            // Phase is summed in cycles frame by frame, so a gliding pitch stays continuous; the
            // modulator runs at twice the pitch.
            phase += hz / Rate;
            modPhase += 2.0 * hz / Rate;
            // The rise over 3 ms and the fall over the last 10 ms keep the tone from starting or
            // ending with a click.
            const double attack = std::min(1.0, t / 0.003);
            const double tail = std::min(1.0, (tone.seconds - t) / 0.01);
            const double v =
                std::sin(2 * Pi * phase + tone.bell * std::exp(-t * 8) * std::sin(2 * Pi * modPhase));
            out.left[start + i] +=
                static_cast<float>(v * tone.level * attack * tail * std::exp(-t / tone.decay));
        }
    }
    // Brings the loudest sample to 0.8, so tone levels matter only relative to each other within
    // an effect. The tiny starting peak avoids a division by zero when the buffer is silent.
    float peak = 1e-6f;
    for (float v : out.left) peak = std::max(peak, std::fabs(v));
    for (float& v : out.left) v *= 0.8f / peak;
    out.right = out.left;
    return out;
}

double Note(int midi) {
    return MidiToHz(midi);
}

const std::vector<std::pair<std::string, std::function<StereoBuffer()>>>& Effects() {
    // The table is built once, but an effect is rendered anew on each call of its function; the
    // order here is also the order of the name list.
    static const std::vector<std::pair<std::string, std::function<StereoBuffer()>>> effects = {
        {"tap",
         [] {
             return Render(0.09, {{0, 1500, 900, 0.09, 0.025, 1.0, 0.6}});
         }},
        {"popOut",
         [] {
             return Render(0.16, {{0, 950, 480, 0.16, 0.06, 1.0, 0.3}});
         }},
        {"popIn",
         [] {
             return Render(0.16, {{0, 480, 980, 0.16, 0.06, 1.0, 0.3}});
         }},
        {"start",
         [] {
             return Render(0.7, {{0, Note(72), Note(72), 0.5, 0.18, 0.8, 1.2},
                                 {0.12, Note(79), Note(79), 0.58, 0.22, 1.0, 1.2}});
         }},
        {"error",
         [] {
             return Render(0.42,
                           {{0, 240, 230, 0.18, 0.12, 1.0, 2.5}, {0.2, 190, 180, 0.22, 0.12, 1.0, 2.5}});
         }},
        {"time1",
         [] {
             return Render(0.2, {{0, 880, 880, 0.2, 0.07, 1.0, 0.2}});
         }},
        {"time2",
         [] {
             return Render(0.45, {{0, 1760, 1760, 0.45, 0.15, 1.0, 0.2}});
         }},
        {"completed",
         [] {
             return Render(1.5, {{0, Note(72), Note(72), 0.6, 0.25, 0.8, 1.0},
                                 {0.15, Note(76), Note(76), 0.6, 0.25, 0.8, 1.0},
                                 {0.3, Note(79), Note(79), 0.6, 0.25, 0.8, 1.0},
                                 {0.45, Note(84), Note(84), 1.05, 0.45, 1.0, 1.0}});
         }},
        {"fullCombo",
         [] {
             std::vector<Tone> tones;
             const int notes[] = {72, 76, 79, 84, 88, 91, 96};
             for (int i = 0; i < 7; ++i)
                 tones.push_back({i * 0.08, Note(notes[i]), Note(notes[i]), 0.5, 0.2, 0.7, 1.4});
             // The seven notes start 0.08 s apart, the last at 0.48 s, so this closing pair falls
             // on the next slot at 0.56 s and ends at 1.86 s, inside the 1.9 s rendered.
             tones.push_back({0.56, Note(84), Note(84), 1.3, 0.5, 1.0, 0.8});
             tones.push_back({0.56, Note(91), Note(91), 1.3, 0.5, 0.6, 0.8});
             return Render(1.9, tones);
         }},
        {"star",
         [] {
             return Render(0.55, {{0, Note(96), Note(96), 0.55, 0.14, 1.0, 1.8},
                                  {0.05, Note(103), Note(103), 0.5, 0.1, 0.6, 1.8}});
         }},
    };
    return effects;
}

}  // namespace

const std::vector<std::string>& SoundEffectNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, render] : Effects()) out.push_back(name);
        return out;
    }();
    return names;
}

StereoBuffer RenderSoundEffect(const std::string& name) {
    for (const auto& [effect, render] : Effects()) {
        if (effect == name) return render();
    }
    // An unknown name yields a default-constructed buffer and no message, so the caller has to
    // check for it.
    return {};
}

}  // namespace songsynth
