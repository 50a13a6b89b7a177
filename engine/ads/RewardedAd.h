#pragma once
// A rewarded video: the player earns the reward by watching it to the end. Its events may be
// raised on a thread of the network's own; listeners are added before LoadAd and stay.

#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/ads/AdReward.h"
#include "engine/core/Signal.h"

namespace engine {

class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    // Fetches a video; loaded or failed-to-load follows.
    virtual void LoadAd(const AdRequest& request) = 0;
    // Loaded and not shown yet.
    virtual bool IsLoaded() const = 0;
    // Opening, earned-reward when watched to the end, closed when the player closes it;
    // failed-to-show when it is not loaded or another ad is on screen.
    virtual void Show() = 0;

    Signal<> onAdLoaded;
    Signal<const std::string&> onAdFailedToLoad;  // the network's error message
    Signal<> onAdOpening;
    Signal<const std::string&> onAdFailedToShow;  // why it could not show
    Signal<const AdReward&> onUserEarnedReward;
    Signal<> onAdClosed;
};

}  // namespace engine
