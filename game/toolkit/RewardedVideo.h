#pragma once
// A rewarded video whose reward is game work: shown through the ad manager, and once the
// player has watched it to the end the "showVideo" event with `eventValue` and the reward
// run on the main thread (the ad network may report on a thread of its own), if `owner`
// still exists then.

#include <functional>
#include <string_view>

namespace engine {
class Component;
}

namespace RewardedVideo {

// False when no video can be shown (no ad manager, or none ready: the manager then says
// so to the player); the reward never runs then, nor for a video closed early.
bool Show(const engine::Component& owner, std::string_view eventValue, std::function<void()> reward);

}  // namespace RewardedVideo
