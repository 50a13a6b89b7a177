#pragma once
// The one place that talks to the ad network: keeps a banner, an interstitial and a rewarded
// video loading in the background, each down a ladder of three ad units, and shows them.
//
// The network may raise its events on a thread of its own: the handlers then run there.
// They only set flags, log and start loads; the flags they share with the main thread are
// atomics and the ad objects and the callback sit in SharedSlots. The rewarded callback runs
// on that thread too: its callers post their game work to the main thread's work queue.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdReward.h"
#include "game/toolkit/AdTier.h"
#include "game/toolkit/SharedSlot.h"
#include "game/toolkit/Singleton.h"

namespace TavrentTools {

class AdmobManager : public Singleton<AdmobManager> {
public:
    using RewardCallback = std::function<void(bool)>;

    // Starts the network and the three background loads; once per run.
    void Init() override;

    void ShowBanner();
    void HideBanner();
    // Shows the loaded interstitial, or asks for one; the caller is not told which.
    void ShowInterstitial();
    // True when a video is being shown: callback(true) once it closes after the reward,
    // callback(false) when closed early. False when none is ready: the callback is never
    // called, a "video is loading..." toast is posted and a load starts.
    bool ShowRewardedAd(RewardCallback callback);
    // Whether a rewarded video is ready; starts a load when it is not (no toast).
    bool isAdRewardReceive();

    // A load at HIGH unless one of that kind is under way.
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardedAd();
    // A load at that tier; a value out of range is stored and nothing loads.
    void RequestBanner(BannerType t);
    void RequestInterstitial(InterType t);
    void RequestRewardedAd(RewardType t);

    // The request of every load: test devices, keyword, birthday and extras.
    engine::AdRequest CreateAdRequest() const;

    // ---- Banner events
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    // ---- Interstitial events
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    // ---- Rewarded video events
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const engine::AdReward& reward);
    void HandleRewardedAdClosed();

    // The banner width in dp: the safe area's width when it has one, else the screen's,
    // over the display scale, truncated.
    static int AdaptiveBannerWidth(float safeAreaWidth, float screenWidth, float displayScale);

    // Invoked after each rewarded load that succeeds; set it before Init.
    std::function<void()> loadRewardedAdSuccess;
    std::atomic<BannerType> curBannerType{BannerType::HIGH};
    std::atomic<InterType> curInterType{InterType::HIGH};
    std::atomic<RewardType> curRewardType{RewardType::HIGH};
    std::atomic<bool> isCachingBanner{false};
    std::atomic<bool> isCachingInter{false};
    std::atomic<bool> isCachingReward{false};

private:
    // The pending rewarded callback: one slot, replaced by each ShowRewardedAd.
    SharedSlot<const RewardCallback> ShowVideoRewardFun;
    SharedSlot<engine::BannerAd> bannerView;
    SharedSlot<engine::InterstitialAd> interstitial;
    SharedSlot<engine::RewardedAd> rewardedAd;
    std::atomic<bool> isInit{false};
    std::atomic<bool> isReward{false};
    engine::AdNetwork* network = nullptr;  // the engine's; set by Init
};

}  // namespace TavrentTools
