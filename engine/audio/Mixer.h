#pragma once
// Mixes any number of clips onto one timeline: the output clock, counted in frames handed
// to the device. The device thread calls Mix; everything else belongs to the main thread.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

using AudioSourceId = std::uint64_t;  // 0 is never a source

// Each source belongs to a group whose volume scales it: the player sets music and effects apart.
enum class AudioGroup { Effects, Music };
inline constexpr int AudioGroupCount = 2;

struct PlayOptions {
    float volume = 1.0f;            // gain on the clip's samples
    bool loop = false;              // start the clip again at its end instead of finishing
    bool keepAcrossScenes = false;  // plays on through a scene load (a persistent player's)
    AudioGroup group = AudioGroup::Effects;
};

class Mixer {
public:
    // ---- sources (main thread) ----
    // Starts with the next mixed frame. An invalid clip logs and returns 0.
    AudioSourceId Play(std::shared_ptr<const AudioClip> clip, PlayOptions options = {});
    // Clip frame 0 plays at this output-clock time, rounded to the nearest frame. A time already
    // passed joins the clip where the clock is, so clip and clock stay in step.
    AudioSourceId PlayAt(std::shared_ptr<const AudioClip> clip, double clockTime, PlayOptions options = {});
    // Unknown or finished ids are ignored.
    void Stop(AudioSourceId id);
    // Stops every source not played to keep across scenes.
    void StopSceneSources();
    // From Play until the clip ends or is stopped; also before a scheduled start and under the pause.
    bool IsPlaying(AudioSourceId id) const;

    // ---- group volumes: 0 to 1 (clamped), 1 unless set; a change is heard from the next block ----
    void SetGroupVolume(AudioGroup group, float volume);
    float GroupVolume(AudioGroup group) const;

    // ---- global pause ----
    // While paused the output is silence and the timeline stands still.
    void SetPaused(bool paused);
    bool IsPaused() const;

    // ---- timeline ----
    // Frames mixed so far, not counting paused ones: the raw output clock.
    std::int64_t OutputFrame() const;
    // Device thread: fills out (interleaved stereo, whole frames) and moves the timeline on.
    void Mix(std::span<float> out);
    // Moves the timeline on as Mix would, with nobody to hear it: nothing is mixed or decoded.
    void Skip(std::int64_t frames);

private:
    struct Source {
        AudioSourceId id;
        std::shared_ptr<const AudioClip> clip;
        std::int64_t startFrame;  // timeline frame at which clip frame 0 plays
        PlayOptions options;
    };

    AudioSourceId Add(std::shared_ptr<const AudioClip> clip, std::int64_t startFrame, PlayOptions options);
    static bool MixSource(const Source& source, float gain, std::int64_t firstFrame, std::int64_t frames,
                          float* out);

    mutable std::mutex mutex;  // guards sources and nextId against the device thread
    std::vector<Source> sources;
    AudioSourceId nextId = 1;
    std::atomic<std::int64_t> outputFrame{0};
    std::atomic<bool> paused{false};
    std::array<std::atomic<float>, AudioGroupCount> groupVolumes{1.0f, 1.0f};
};

}  // namespace engine
