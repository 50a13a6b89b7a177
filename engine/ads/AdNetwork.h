#pragma once
// The ad network's SDK as the game sees it: start it, then create banner, interstitial and
// rewarded objects per ad unit. Calls come from the main thread or from the network's own
// event thread (handlers that start a new load); events may arrive on either.

#include <memory>
#include <string_view>

#include "engine/ads/AdSize.h"
#include "engine/ads/BannerAd.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"

namespace engine {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // iOS: pause the application while an ad is on screen. Before Initialize.
    virtual void SetAppPauseWhileShowing(bool pause) = 0;
    // Starts the SDK for the application's id at the network. Main thread.
    virtual void Initialize(std::string_view appId) = 0;

    // Screen pixels per density-independent pixel.
    virtual float DeviceScale() const = 0;
    // The anchored adaptive banner size for a portrait screen of this width (dp).
    virtual AdSize AnchoredAdaptiveBannerSize(int widthDp) const = 0;

    virtual std::shared_ptr<BannerAd> CreateBanner(std::string_view unitId, AdSize size,
                                                   AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewarded(std::string_view unitId) = 0;
};

}  // namespace engine
