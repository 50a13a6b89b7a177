/*
 * Turns a list of timed events into a finished stereo buffer. RenderSong gets each event's mono
 * samples from RenderVoice, places them in the stereo field with the level from MixOf, and adds
 * them to the dry buses and, for some parts, to separate echo buses. The echo is computed once
 * after every voice is in, then folded back, and Master runs last because it needs the peak of the
 * complete mix.
 */
#include "tools/songsynth/Synth.h"

#include <algorithm>
#include <cmath>

#include "tools/songsynth/Voices.h"

namespace songsynth {
namespace {

// Gain is linear. The echo send applies after gain and pan, so a quieter part also echoes more
// quietly.
struct Mix {
    double gain;
    double pan;   // -1 left to 1 right
    double echo;  // send to the echo bus
};

Mix MixOf(Part part) {
    switch (part) {
        case Part::Kick:
            return {0.9, 0.0, 0.0};
        case Part::Snare:
            return {0.55, 0.05, 0.05};
        case Part::Hat:
            return {0.3, 0.3, 0.0};
        case Part::OpenHat:
            return {0.2, 0.3, 0.0};
        case Part::Crash:
            return {0.28, -0.25, 0.0};
        case Part::Bass:
            return {0.5, 0.0, 0.0};
        case Part::Pad:
            return {0.1, 0.0, 0.1};
        case Part::Lead:
            return {0.32, -0.15, 0.3};
        case Part::Arp:
            return {0.26, 0.4, 0.25};
        case Part::Cue:
            return {0.55, 0.0, 0.1};
    }
    return {0.0, 0.0, 0.0};
}

}  // namespace

StereoBuffer RenderSong(const Song& song, const std::vector<Event>& events, double limitSeconds) {
    StereoBuffer out;
    const double seconds =
        limitSeconds > 0 ? std::min(limitSeconds, song.MusicSeconds()) : song.MusicSeconds();
    const size_t frames = static_cast<size_t>(seconds * out.rate);
    out.left.assign(frames, 0.0f);
    out.right.assign(frames, 0.0f);
    std::vector<float> echoLeft(frames, 0.0f), echoRight(frames, 0.0f);
    const VoiceSettings settings{song.lead, song.bass, song.pad, song.kitTone, out.rate};

    for (const Event& event : events) {
        const size_t start = static_cast<size_t>(std::lround(event.time * out.rate));
        // With a length limit, events past the end are dropped before their voice is rendered,
        // which saves most of the work of a short render.
        if (start >= frames) continue;
        const std::vector<float> voice = RenderVoice(event, settings);
        const Mix mix = MixOf(event.part);
        // Pads spread their three notes across the field a little.
        const double pan = event.part == Part::Pad ? 0.35 * std::sin(event.pitch * 1.7) : mix.pan;
        // Equal-power panning: -1 to 1 maps to 0 to a quarter turn. The factor of root two below
        // makes a centred part come out at exactly its gain on both sides, while a hard-panned one
        // gets 1.41 times its gain on one side.
        const double angle = (pan + 1.0) * 3.14159265358979323846 / 4.0;
        const float gainLeft = static_cast<float>(mix.gain * std::cos(angle) * std::sqrt(2.0));
        const float gainRight = static_cast<float>(mix.gain * std::sin(angle) * std::sqrt(2.0));
        // A voice's tail may run past the end of the buffer, so it is cut there.
        const size_t count = std::min(voice.size(), frames - start);
        for (size_t i = 0; i < count; ++i) {
            out.left[start + i] += voice[i] * gainLeft;
            out.right[start + i] += voice[i] * gainRight;
            if (mix.echo > 0) {
                echoLeft[start + i] += voice[i] * gainLeft * float(mix.echo);
                echoRight[start + i] += voice[i] * gainRight * float(mix.echo);
            }
        }
    }

    // Ping-pong echo, a dotted eighth long.
    const size_t delay = static_cast<size_t>(song.StepSeconds() * 3 * out.rate);
    std::vector<float> tapLeft(frames, 0.0f), tapRight(frames, 0.0f);
    for (size_t i = delay; i < frames; ++i) {
        // Each side reads the opposite side one delay earlier, so repeats swap sides and each is
        // 0.38 of the one before. The loop must run forwards, since it feeds on taps already
        // written.
        tapLeft[i] = echoRight[i - delay] + 0.38f * tapRight[i - delay];
        tapRight[i] = echoLeft[i - delay] + 0.38f * tapLeft[i - delay];
    }
    for (size_t i = 0; i < frames; ++i) {
        out.left[i] += 0.7f * tapLeft[i];
        out.right[i] += 0.7f * tapRight[i];
    }
    // Fade the ring-out so the file never ends on a click.
    const size_t fade = std::min(frames, static_cast<size_t>(out.rate));
    // A length-limited render is an excerpt and skips the fade. Here i counts back from the end,
    // so the last frame gets gain 0.
    if (limitSeconds <= 0) {
        for (size_t i = 0; i < fade; ++i) {
            const float g = float(i) / fade;
            out.left[frames - 1 - i] *= g;
            out.right[frames - 1 - i] *= g;
        }
    }
    Master(out);
    return out;
}

void Master(StereoBuffer& buffer) {
    // The tiny starting peak keeps silence from dividing by zero.
    float peak = 1e-6f;
    for (size_t i = 0; i < buffer.left.size(); ++i) {
        peak = std::max({peak, std::fabs(buffer.left[i]), std::fabs(buffer.right[i])});
    }
    const float drive = 1.6f;
    // Scales the curve so the loudest sample lands on 0.92. A sample at half the peak comes out
    // near 0.66 rather than 0.46, which is how quieter material is lifted.
    const float norm = 0.92f / std::tanh(drive);
    for (size_t i = 0; i < buffer.left.size(); ++i) {
        buffer.left[i] = norm * std::tanh(drive * buffer.left[i] / peak);
        buffer.right[i] = norm * std::tanh(drive * buffer.right[i] / peak);
    }
}

}  // namespace songsynth
