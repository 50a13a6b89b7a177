/*
 * Loads, shows and reloads one banner, one interstitial and one rewarded video. Init starts a load
 * of each kind at its HIGH tier; a failure event requests the next tier down until LOW has failed
 * too. One caching flag per kind marks a load in progress and keeps a second one from starting
 * beside it. Closing an interstitial or a video starts the next load, and the video's close also
 * hands the result to the callback given to ShowRewardedAd.
 */
#include "game/toolkit/AdmobManager.h"

#include <sstream>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/render/Renderer.h"
#include "game/common/ToastManager.h"
#include "game/toolkit/AdmobID.h"

namespace TavrentTools {
namespace {

// The unit of a tier, or null for a value out of range.
const std::string* UnitOf(int tier, const std::string& hi, const std::string& mid, const std::string& low) {
    // The cases match the values of the enums in AdTier.h, which the callers cast to int; a change
    // there has to be made here too.
    switch (tier) {
        case 0:
            return &hi;
        case 1:
            return &mid;
        case 2:
            return &low;
        default:
            return nullptr;
    }
}

}  // namespace

void AdmobManager::Init() {
    if (isInit) return;
    engine::Log("AdmobManager Init");
    network = engine::GetServices(gameObject().GetEngine()).ads.get();
    // Set before the network check, so a missing network is logged once and a second Init does
    // nothing.
    isInit = true;
    if (!network) {
        engine::LogError("AdmobManager: the engine has no ad network; no ads this run");
        return;
    }
    network->SetAppPauseWhileShowing(true);
    network->Initialize(AdmobID::appId());
    // exchange sets the flag and returns its old value in one step, so of several callers only the
    // one that finds false starts a load.
    if (!isCachingBanner.exchange(true)) RequestBanner(BannerType::HIGH);
    if (!isCachingInter.exchange(true)) RequestInterstitial(InterType::HIGH);
    if (!isCachingReward.exchange(true)) RequestRewardedAd(RewardType::HIGH);
}

// ---- Showing

void AdmobManager::ShowBanner() {
    // The local variable holds the banner for the length of the call, even if a request swaps the
    // member meanwhile.
    if (auto banner = bannerView.Load()) banner->Show();
}

void AdmobManager::HideBanner() {
    if (auto banner = bannerView.Load()) banner->Hide();
}

void AdmobManager::ShowInterstitial() {
    const auto ad = interstitial.Load();
    // Null until a first request has stored an ad; the call then neither shows nor loads anything.
    if (!ad) return;
    if (ad->IsLoaded()) {
        ad->Show();
        return;
    }
    engine::Log("插页广告还未加载");
    if (!isCachingInter.exchange(true)) RequestInterstitial(InterType::HIGH);
}

bool AdmobManager::ShowRewardedAd(RewardCallback callback) {
    const auto ad = rewardedAd.Load();
    if (!ad) return false;
    // Stored before Show, because the close handler takes the callback from here.
    ShowVideoRewardFun.Store(std::make_shared<const RewardCallback>(std::move(callback)));
    if (ad->IsLoaded()) {
        ad->Show();
        return true;
    }
    // The toast is posted to the work queue, not shown within this call, and its manager is looked
    // up only when the job runs.
    gameObject().GetEngine().GetWorkQueue().Post([] {
        if (ToastManager* toast = ToastManager::Instance()) toast->ShowToast("video is loading...");
    });
    engine::Log("视频广告还未加载, 尝试加载。。。。");
    if (!isCachingReward.exchange(true)) RequestRewardedAd(RewardType::HIGH);
    return false;
}

// Tells whether a video is ready to show, not whether a reward was earned. Asking has a side
// effect: a stored ad that is not loaded starts a new load unless one is running.
bool AdmobManager::isAdRewardReceive() {
    const auto ad = rewardedAd.Load();
    if (!ad) return false;
    if (ad->IsLoaded()) return true;
    engine::Log("视频广告还未加载,尝试加载......");
    if (!isCachingReward.exchange(true)) RequestRewardedAd(RewardType::HIGH);
    return false;
}

// ---- Loading

void AdmobManager::RequestBanner() {
    // The overloads without a tier start a ladder and so test the flag. Those with a tier also
    // serve the steps down, where the flag is already set, and must not test it.
    if (!isCachingBanner.exchange(true)) RequestBanner(BannerType::HIGH);
}

void AdmobManager::RequestInterstitial() {
    if (!isCachingInter.exchange(true)) RequestInterstitial(InterType::HIGH);
}

void AdmobManager::RequestRewardedAd() {
    if (!isCachingReward.exchange(true)) RequestRewardedAd(RewardType::HIGH);
}

void AdmobManager::RequestBanner(BannerType t) {
    // The failure handler reads this to pick the next tier, so it has to be set before LoadAd.
    curBannerType = t;
    const std::string* unit =
        UnitOf(static_cast<int>(t), AdmobID::bannerId_hi(), AdmobID::bannerId_mid(), AdmobID::bannerId_low());
    if (!unit || !network) return;
    // The old banner is taken out and destroyed before its successor is created, so two never
    // share the bottom of the screen.
    if (auto old = bannerView.Exchange(nullptr)) old->Destroy();
    // The desktop layout has no cut-outs: its safe area is the whole screen.
    const int width = AdaptiveBannerWidth(engine::Renderer::LayoutWidth, engine::Renderer::LayoutWidth,
                                          network->DeviceScale());
    auto banner =
        network->CreateBanner(*unit, network->AnchoredAdaptiveBannerSize(width), engine::AdPosition::Bottom);
    // Listeners are attached and the banner stored before LoadAd, so an event raised during that
    // call is not lost.
    banner->onAdLoaded.AddListener([this] { HandleAdLoaded(); });
    banner->onAdFailedToLoad.AddListener(
        [this](const std::string& message) { HandleAdFailedToLoad(message); });
    banner->onAdOpening.AddListener([this] { HandleAdOpened(); });
    banner->onAdClosed.AddListener([this] { HandleAdClosed(); });
    banner->onAdLeavingApplication.AddListener([this] { HandleAdLeftApplication(); });
    bannerView.Store(banner);
    banner->LoadAd(CreateAdRequest());
    // A new banner starts hidden, also when it replaces one that was showing; ShowBanner brings it
    // up.
    banner->Hide();
}

void AdmobManager::RequestInterstitial(InterType t) {
    curInterType = t;
    const std::string* unit =
        UnitOf(static_cast<int>(t), AdmobID::interId_hi(), AdmobID::interId_mid(), AdmobID::interId_low());
    if (!unit || !network) return;
    // Unlike the rewarded video, the previous interstitial is destroyed here. After a close, this
    // call comes from that ad's own close event.
    if (auto old = interstitial.Exchange(nullptr)) old->Destroy();
    auto ad = network->CreateInterstitial(*unit);
    ad->onAdLoaded.AddListener([this] { HandleInterstitialLoaded(); });
    ad->onAdFailedToLoad.AddListener(
        [this](const std::string& message) { HandleInterstitialFailedToLoad(message); });
    ad->onAdOpening.AddListener([this] { HandleInterstitialOpened(); });
    ad->onAdClosed.AddListener([this] { HandleInterstitialClosed(); });
    ad->onAdLeavingApplication.AddListener([this] { HandleInterstitialLeftApplication(); });
    interstitial.Store(ad);
    ad->LoadAd(CreateAdRequest());
}

void AdmobManager::RequestRewardedAd(RewardType t) {
    curRewardType = t;
    const std::string* unit =
        UnitOf(static_cast<int>(t), AdmobID::rewardId_hi(), AdmobID::rewardId_mid(), AdmobID::rewardId_low());
    if (!unit || !network) return;
    // The previous video is dropped, not destroyed: one closing still reports its close.
    auto ad = network->CreateRewarded(*unit);
    ad->onAdLoaded.AddListener([this] { HandleRewardedAdLoaded(); });
    ad->onAdFailedToLoad.AddListener(
        [this](const std::string& message) { HandleRewardedAdFailedToLoad(message); });
    ad->onAdOpening.AddListener([this] { HandleRewardedAdOpening(); });
    ad->onAdFailedToShow.AddListener(
        [this](const std::string& message) { HandleRewardedAdFailedToShow(message); });
    ad->onUserEarnedReward.AddListener(
        [this](const engine::AdReward& reward) { HandleUserEarnedReward(reward); });
    ad->onAdClosed.AddListener([this] { HandleRewardedAdClosed(); });
    // Replaces the hold on the previous video; from here on the ready checks ask the new one.
    rewardedAd.Store(ad);
    ad->LoadAd(CreateAdRequest());
}

engine::AdRequest AdmobManager::CreateAdRequest() const {
    engine::AdRequest request;
    request.testDevices = {engine::AdRequest::EmulatorDevice, AdmobID::testDeviceId()};
    request.keywords = {"game"};
    request.gender = engine::AdGender::Unknown;
    request.birthday = engine::AdDate{1985, 1, 1};
    request.childDirectedTreatment = false;
    request.extras = {{"color_bg", "9B30FF"}};
    return request;
}

int AdmobManager::AdaptiveBannerWidth(float safeAreaWidth, float screenWidth, float displayScale) {
    const float width = safeAreaWidth > 0 ? safeAreaWidth : screenWidth;
    // Written as a negation so that NaN is caught along with 0 and negative scales; the width then
    // stays undivided.
    if (!(displayScale > 0)) return static_cast<int>(width);
    return static_cast<int>(width / displayScale);
}

// ---- Banner events

void AdmobManager::HandleAdLoaded() {
    engine::Log("加载banner成功");
    // Ends the load, so that a later RequestBanner can start again from HIGH.
    isCachingBanner = false;
}

void AdmobManager::HandleAdFailedToLoad(const std::string& message) {
    engine::Log("加载banner失败: " + message);
    // HIGH fails and MID is requested, MID fails and LOW is requested. The flag stays set
    // throughout and is cleared only when LOW fails, which ends the ladder without a retry.
    switch (curBannerType.load()) {
        case BannerType::HIGH:
            RequestBanner(BannerType::MID);
            break;
        case BannerType::MID:
            RequestBanner(BannerType::LOW);
            break;
        default:
            isCachingBanner = false;
            break;
    }
}

void AdmobManager::HandleAdOpened() {
    engine::Log("HandleAdOpened event received");
}
void AdmobManager::HandleAdClosed() {
    engine::Log("HandleAdClosed event received");
}
void AdmobManager::HandleAdLeftApplication() {
    engine::Log("HandleAdLeftApplication event received");
}

// ---- Interstitial events

void AdmobManager::HandleInterstitialLoaded() {
    engine::Log("插页加载成功:");
    isCachingInter = false;
}

void AdmobManager::HandleInterstitialFailedToLoad(const std::string& message) {
    engine::Log("插页加载失败: " + message);
    // The same steps as for the banner. After LOW has failed, the next ShowInterstitial or
    // RequestInterstitial begins again at HIGH.
    switch (curInterType.load()) {
        case InterType::HIGH:
            RequestInterstitial(InterType::MID);
            break;
        case InterType::MID:
            RequestInterstitial(InterType::LOW);
            break;
        default:
            isCachingInter = false;
            break;
    }
}

void AdmobManager::HandleInterstitialOpened() {}

void AdmobManager::HandleInterstitialClosed() {
    engine::Log("插页关闭: ");
    isCachingInter = true;  // the close ends the old one's use; a fresh load starts at once
    RequestInterstitial(InterType::HIGH);
}

void AdmobManager::HandleInterstitialLeftApplication() {}

// ---- Rewarded video events

void AdmobManager::HandleRewardedAdLoaded() {
    engine::Log("加载视频广告成功:");
    // Cleared before the callback runs, so a request made from inside it is not turned away.
    isCachingReward = false;
    if (loadRewardedAdSuccess) loadRewardedAdSuccess();
}

void AdmobManager::HandleRewardedAdFailedToLoad(const std::string& message) {
    engine::Log("加载视频广告失败: " + message);
    // After LOW has failed, isAdRewardReceive, ShowRewardedAd or RequestRewardedAd can start a new
    // ladder.
    switch (curRewardType.load()) {
        case RewardType::HIGH:
            RequestRewardedAd(RewardType::MID);
            break;
        case RewardType::MID:
            RequestRewardedAd(RewardType::LOW);
            break;
        default:
            isCachingReward = false;
            break;
    }
}

void AdmobManager::HandleRewardedAdOpening() {
    // Reset at each opening, so a reward earned in an earlier video does not count for this one.
    isReward = false;
}

void AdmobManager::HandleRewardedAdFailedToShow(const std::string&) {}

void AdmobManager::HandleUserEarnedReward(const engine::AdReward& reward) {
    // Only noted here; the callback learns of it when the video closes.
    isReward = true;
    std::ostringstream line;
    line << "视频广告完成播放可以获取奖励 " << reward.amount << " " << reward.type;
    engine::Log(line.str());
}

void AdmobManager::HandleRewardedAdClosed() {
    engine::Log("视频广告关闭");
    // Exchange takes the callback out, so one ShowRewardedAd is answered at most once. An empty
    // function is skipped, as calling it would throw. A video closed before the reward event
    // reports false.
    if (const auto callback = ShowVideoRewardFun.Exchange(nullptr); callback && *callback)
        (*callback)(isReward);
    isCachingReward = true;
    RequestRewardedAd(RewardType::HIGH);
}

}  // namespace TavrentTools
