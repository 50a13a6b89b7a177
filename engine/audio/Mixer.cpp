/*
 * Keeps a list of sources pinned to timeline frames and sums them into output blocks. Play and
 * PlayAt both come down to a start frame handed to Add; Mix and Skip then move outputFrame on and
 * drop the sources that have ended. One mutex covers the list, so a block sees a settled set of
 * sources, while group volumes are atomics set without it. Under the pause neither Mix nor Skip
 * moves the timeline or drops a source.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioFormat.h"
#include "engine/core/Log.h"

namespace engine {

AudioSourceId Mixer::Play(std::shared_ptr<const AudioClip> clip, PlayOptions options) {
    std::lock_guard lock(mutex);
    return Add(std::move(clip), outputFrame.load(), options);
}

AudioSourceId Mixer::PlayAt(std::shared_ptr<const AudioClip> clip, double clockTime, PlayOptions options) {
    const auto startFrame = static_cast<std::int64_t>(std::llround(clockTime * AudioSampleRate));
    std::lock_guard lock(mutex);
    return Add(std::move(clip), startFrame, options);
}

// The caller must already hold the mutex: this changes nextId and sources without locking, and
// std::mutex cannot be locked twice by one thread.
AudioSourceId Mixer::Add(std::shared_ptr<const AudioClip> clip, std::int64_t startFrame,
                         PlayOptions options) {
    if (clip == nullptr || !clip->IsValid()) {
        LogWarning("audio: cannot play an empty clip");
        return 0;
    }
    const AudioSourceId id = nextId++;
    sources.push_back(Source{id, std::move(clip), startFrame, options});
    return id;
}

void Mixer::Stop(AudioSourceId id) {
    std::lock_guard lock(mutex);
    std::erase_if(sources, [id](const Source& s) { return s.id == id; });
}

void Mixer::StopSceneSources() {
    std::lock_guard lock(mutex);
    std::erase_if(sources, [](const Source& s) { return !s.options.keepAcrossScenes; });
}

bool Mixer::IsPlaying(AudioSourceId id) const {
    std::lock_guard lock(mutex);
    return std::any_of(sources.begin(), sources.end(), [id](const Source& s) { return s.id == id; });
}

void Mixer::SetPaused(bool value) {
    std::lock_guard lock(mutex);
    paused = value;
}

bool Mixer::IsPaused() const {
    return paused;
}

void Mixer::SetGroupVolume(AudioGroup group, float volume) {
    groupVolumes[static_cast<int>(group)] = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::GroupVolume(AudioGroup group) const {
    return groupVolumes[static_cast<int>(group)];
}

std::int64_t Mixer::OutputFrame() const {
    return outputFrame;
}

void Mixer::Mix(std::span<float> out) {
    // Cleared before the pause check, so a paused block is silence, and sources have zeros to add
    // onto.
    std::fill(out.begin(), out.end(), 0.0f);
    const auto frames = static_cast<std::int64_t>(out.size() / AudioChannels);
    std::lock_guard lock(mutex);
    if (paused) return;
    const std::int64_t firstFrame = outputFrame;
    // The predicate does the mixing itself: it runs once per source, so mixing and dropping
    // finished sources share one pass.
    std::erase_if(sources, [&](const Source& s) {
        return !MixSource(s, GroupVolume(s.options.group), firstFrame, frames, out.data());
    });
    outputFrame = firstFrame + frames;
    // Hard limit: a sum past full scale must not wrap in the driver's conversion.
    for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

void Mixer::Skip(std::int64_t frames) {
    std::lock_guard lock(mutex);
    if (paused || frames <= 0) return;
    const std::int64_t end = outputFrame + frames;
    std::erase_if(sources, [end](const Source& s) {
        return !s.options.loop && s.startFrame + s.clip->FrameCount() <= end;
    });
    outputFrame = end;
}

// Adds one source's share of the block; false once the source has finished.
bool Mixer::MixSource(const Source& source, float gain, std::int64_t firstFrame, std::int64_t frames,
                      float* out) {
    const std::int64_t length = source.clip->FrameCount();
    const float volume = source.options.volume * gain;
    const bool loop = source.options.loop;

    std::int64_t at = std::max<std::int64_t>(0, source.startFrame - firstFrame);  // block frame
    if (at >= frames) return true;                                                // starts in a later block
    // With firstFrame 1000, a source that started at 400 gives at 0 and position 600; one starting
    // at 1100 gives at 100 and position 0. Looping a 250-frame clip turns 600 into 100.
    std::int64_t position = firstFrame + at - source.startFrame;                  // clip frame
    if (loop) position %= length;
    while (at < frames) {
        if (position >= length) {
            if (!loop) return false;
            position = 0;
        }
        // Stops at the end of the block or of the clip, whichever is nearer, so a loop shorter
        // than the block goes round several times within it.
        const std::int64_t count = std::min(frames - at, length - position);
        // Clip data and output never overlap; saying so lets the compiler vectorise the loop.
        const float* __restrict from = source.clip->Frames(position, count);
        float* __restrict to = out + at * AudioChannels;
        for (std::int64_t i = 0; i < count * AudioChannels; ++i) to[i] += from[i] * volume;
        at += count;
        position += count;
    }
    // A clip that ends exactly with the block is finished now, not one block later.
    return loop || position < length;
}

}  // namespace engine
