#pragma once
// A stand-in for a skeletal animation: named animations with durations (scene content),
// any number of tracks each playing one entry with more queued behind it, and completion
// events. It shows the name of what track 0 plays, so a screenshot tells it is there.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"
#include "engine/render/Animated.h"
#include "engine/render/TrackEntry.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

class SkeletonAnimation : public Graphic, public Animated {
public:
    SkeletonAnimation();

    Signal<TrackEntry&> complete;  // any entry on any track completed a run

    // ---- The skeleton's animations
    void AddAnimationData(std::string name, float duration);
    bool HasAnimation(std::string_view name) const;

    // ---- Tracks
    // Plays at once on the track, dropping what played and what was queued there.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // Queues after the track's last entry has completed its (first) run, plus `delay`
    // seconds; on an empty track it starts after `delay`.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
    // Stops every track without completion events.
    void ClearTracks();
    void ClearTrack(int track);
    // What plays on the track, or null.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;

    // Moves every track on; run at the animation step of the frame.
    void Advance(float seconds) override;
    void Draw(Renderer& renderer, const UiFrame& frame, float groupAlpha) override;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queued;
    };
    std::shared_ptr<TrackEntry> MakeEntry(std::string_view name, bool loop, float delay) const;
    void AdvanceTrack(Track& track, float seconds);

    std::map<std::string, float, std::less<>> durations;
    std::map<int, Track> tracks;
    std::shared_ptr<Texture> label;
    std::string labelText;
};

}  // namespace engine
