#pragma once
// A full-screen ad shown between screens. Its events may be raised on a thread of the
// network's own; listeners are added before LoadAd and stay for the object's life.

#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/core/Signal.h"

namespace engine {

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    // Fetches an ad; loaded or failed-to-load follows.
    virtual void LoadAd(const AdRequest& request) = 0;
    // Loaded and not shown yet.
    virtual bool IsLoaded() const = 0;
    // Shows a loaded ad (opening, then closed when the player closes it); otherwise nothing.
    virtual void Show() = 0;
    // Later calls do nothing and no new event follows.
    virtual void Destroy() = 0;

    Signal<> onAdLoaded;
    Signal<const std::string&> onAdFailedToLoad;  // the network's error message
    Signal<> onAdOpening;
    Signal<> onAdClosed;
    Signal<> onAdLeavingApplication;  // a tap on the ad opened another application
};

}  // namespace engine
