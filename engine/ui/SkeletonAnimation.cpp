/*
 * Keeps a playlist for each numbered track and moves it on by elapsed time. Entries take their
 * length from the durations table when they are made, so AddAnimationData has to run before a name
 * is played. Advance then adds time to each track's current entry, fires completion events and
 * pulls in queued entries, while Draw just reads track 0. Listeners run in the middle of Advance
 * and may change the tracks, which shapes how the loops are written.
 */
#include "engine/ui/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation() {
    raycastTarget = false;
}

// A negative duration is stored as 0, and adding a name again overwrites its duration. Entries
// already made keep the old one.
void SkeletonAnimation::AddAnimationData(std::string name, float duration) {
    durations[std::move(name)] = std::max(duration, 0.0f);
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const {
    return durations.contains(name);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::MakeEntry(std::string_view name, bool loop,
                                                         float delay) const {
    auto entry = std::make_shared<TrackEntry>();
    entry->animation = std::string(name);
    entry->loop = loop;
    entry->delay = std::max(delay, 0.0f);
    if (auto found = durations.find(name); found != durations.end()) {
        entry->duration = found->second;
    } else {
        // Still played (as zero length, so it completes at once): waiting code moves on.
        LogError("skeleton \"" + gameObject().Name() + "\" has no animation \"" + std::string(name) + "\"");
    }
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    // Built before the old entry is released: name may be a view into that entry's own string, and
    // MakeEntry copies it.
    auto entry = MakeEntry(name, loop, 0);
    Track& playing = tracks[track];
    playing.queued.clear();
    playing.current = entry;
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop,
                                                            float delay) {
    auto entry = MakeEntry(name, loop, delay);
    Track& playing = tracks[track];
    if (!playing.current) {
        // Negative time is a delay still to run: with a delay of 0.5, a step of 0.2 leaves -0.3
        // and the entry waits.
        entry->time = -entry->delay;
        playing.current = entry;
    } else {
        playing.queued.push_back(entry);
    }
    return entry;
}

void SkeletonAnimation::ClearTracks() {
    // Tracks stay in the map: a completion listener may clear them while they advance.
    for (auto& [number, track] : tracks) {
        track.current.reset();
        track.queued.clear();
    }
}

void SkeletonAnimation::ClearTrack(int track) {
    if (auto found = tracks.find(track); found != tracks.end()) {
        found->second.current.reset();
        found->second.queued.clear();
    }
}

// An entry still in its delay counts as current, and so does a non-looping one that has finished
// with nothing queued.
std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
    auto found = tracks.find(track);
    return found == tracks.end() ? nullptr : found->second.current;
}

void SkeletonAnimation::Advance(float seconds) {
    // A listener may start a new track meanwhile: inserting into a std::map leaves the iterators
    // valid.
    for (auto& [number, track] : tracks) AdvanceTrack(track, seconds);
}

void SkeletonAnimation::AdvanceTrack(Track& track, float seconds) {
    if (!track.current) return;
    track.current->time += seconds;
    // The copied pointer keeps the entry alive while its listeners run, even if they clear or
    // replace it on the track.
    while (std::shared_ptr<TrackEntry> entry = track.current) {
        if (entry->time < 0) break;  // its delay is still running
        const bool finished = !entry->loop && entry->completions > 0;
        // The end of the run in progress, counted from the entry's start: a 1 s loop with 2
        // completions ends its next run at 3. One step can complete several runs, so a 0.5 s loop
        // moved to 1.2 fires at 0.5 and at 1.0.
        const float end = entry->duration * static_cast<float>(finished ? 1 : entry->completions + 1);
        if (!finished) {
            if (entry->time < end) break;
            entry->completions += 1;
            entry->complete.Invoke();
            complete.Invoke(*entry);
            if (track.current != entry) continue;  // a listener replaced it
        }
        if (!track.queued.empty()) {
            std::shared_ptr<TrackEntry> next = track.queued.front();
            track.queued.pop_front();
            // The overshoot carries over so that no time is lost between entries: at 1.3 on a 1.0
            // s entry, a follower with a delay of 0.2 starts at 0.1.
            next->time = entry->time - end - next->delay;
            track.current = next;
            continue;
        }
        // A zero-length loop would complete forever within one step, so it gets one completion per
        // Advance here.
        if (entry->duration <= 0 || !entry->loop) break;
    }
}

void SkeletonAnimation::Draw(Renderer& renderer, const UiFrame& frame, float groupAlpha) {
    const std::shared_ptr<TrackEntry> shown = GetCurrent(0);
    const std::string text = shown ? shown->animation : std::string();
    // Rasterised again only when the name changes, not on each frame.
    if (text != labelText) {
        label = Font::Render(text, 36, 0, TextAlignment::Center);
        labelText = text;
    }
    if (!label) return;
    Color tint = color;
    tint.a *= groupAlpha;
    const Vec2 centre = frame.Center();
    renderer.DrawQuad(centre.x - label->Width() / 2.0f,
                      Renderer::LayoutHeight - centre.y - label->Height() / 2.0f,
                      static_cast<float>(label->Width()), static_cast<float>(label->Height()), tint, label);
}

}  // namespace engine
