#pragma once
// The game's audio: clips loaded once per path, sources on the output clock, the global
// pause, and the clock: the position being heard, sampled once per frame, and for an
// event of the frame at its own moment. Main thread only; the loop calls BeginFrame.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine {

class Audio {
public:
    enum class Output {
        Hardware,  // the sound card; without one, the same as Null
        Null,      // no sound; the clock follows the frame deltas
    };

    explicit Audio(Output output);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // ---- clips ----
    // Loaded once per path; a file that fails gives an invalid clip (logged once).
    std::shared_ptr<const AudioClip> LoadClip(const std::filesystem::path& path);

    // ---- sources ----
    // Starts now; 0 (logged) for an invalid clip.
    AudioSourceId Play(std::shared_ptr<const AudioClip> clip, PlayOptions options = {});
    // Clip frame 0 plays exactly at this clock time (a time passed joins the clip where the clock is).
    AudioSourceId PlayScheduled(std::shared_ptr<const AudioClip> clip, double clockTime,
                                PlayOptions options = {});
    void Stop(AudioSourceId id);
    // A scene load: every source not played to keep across scenes stops.
    void StopSceneSources() { mixer.StopSceneSources(); }
    // Also true before a scheduled start and under the global pause.
    bool IsPlaying(AudioSourceId id) const;

    // ---- the groups' volumes (see Mixer) ----
    void SetGroupVolume(AudioGroup group, float volume) { mixer.SetGroupVolume(group, volume); }
    float GroupVolume(AudioGroup group) const { return mixer.GroupVolume(group); }

    // ---- global pause: silence, and the clock stands still ----
    void SetPaused(bool paused);
    bool IsPaused() const;

    // ---- clock: seconds of the timeline being heard; it never runs back, and holds under the pause ----
    // As sampled for this frame.
    double ClockTime() const { return clock; }
    // At `secondsAgo` of wall time before this frame's sample, within this frame and the last.
    double ClockTimeAgo(double secondsAgo) const;
    // Once per frame, before anything reads the clock.
    void BeginFrame(double dt);
    // The position being heard at this moment, not at the frame's sample (a test's probe).
    double HeardSecondsNow() const;

private:
    Mixer mixer;
    double clock = 0;                     // this frame's sample
    double previousClock = 0;             // the last frame's
    double clockRate = 0;                 // clock seconds per wall second at this frame's sample
    std::unique_ptr<AudioDevice> device;  // after the mixer: it stops before the mixer goes
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips;
};

}  // namespace engine
