#pragma once
// A rewarded video whose reward is game work: the ad network may report on a thread of its
// own, so the work is posted to the main thread's queue and runs there on a later frame.

#include <functional>

namespace TavrentTools {

class RewardedVideo {
public:
    RewardedVideo() = delete;

    // Shows a video; when it is watched to the end, `rewarded` runs on the main thread. A
    // video closed early gives nothing. False when no video is ready (the ad manager shows
    // its toast) or the toolkit is not up (logged).
    static bool Show(std::function<void()> rewarded);
};

}  // namespace TavrentTools
