#pragma once
// A banner ad object of the ad network. Its events may be raised on a thread of the network's
// own; listeners are added before LoadAd and stay for the object's life.

#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/core/Signal.h"

namespace engine {

class BannerAd {
public:
    virtual ~BannerAd() = default;

    // Fetches an ad; loaded or failed-to-load follows. A loaded banner shows unless hidden.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes it off the screen for good; later calls do nothing and no new event follows.
    virtual void Destroy() = 0;

    Signal<> onAdLoaded;
    Signal<const std::string&> onAdFailedToLoad;  // the network's error message
    Signal<> onAdOpening;                         // the player tapped it
    Signal<> onAdClosed;                          // the player came back from it
    Signal<> onAdLeavingApplication;              // the tap opened another application
};

}  // namespace engine
