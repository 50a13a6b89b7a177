#pragma once
// The ad network on the desktop and in tests: loads fill or fail per ad unit as the
// simulation says, shown ads appear in the AdOverlay, and the player's close button and
// banner taps raise the events a phone's SDK would. It runs on the engine's frames (real
// time): a load finishes at a frame, a video counts down frame by frame, and while a
// full-screen ad shows for an app that asked to pause, game time is held. Events are raised
// at the next frame, on the main thread or, when the simulation asks, on a thread of its own.

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdScreen.h"
#include "engine/ads/AdSimulation.h"
#include "engine/core/Subscription.h"
#include "engine/core/Weak.h"

namespace engine {

class AdOverlay;

class SimulatedAdNetwork final : public AdNetwork {
public:
    enum class AdKind { Banner, Interstitial, Rewarded };
    struct Load {
        AdKind kind;
        std::string unitId;
        AdRequest request;
    };

    explicit SimulatedAdNetwork(AdSimulation simulation);
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    // ---- AdNetwork
    void SetAppPauseWhileShowing(bool pause) override;
    // Also puts the overlay into the current engine and hooks its frames and its quit.
    void Initialize(std::string_view appId) override;
    float DeviceScale() const override;
    AdSize AnchoredAdaptiveBannerSize(int widthDp) const override;
    std::shared_ptr<BannerAd> CreateBanner(std::string_view unitId, AdSize size,
                                           AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) override;
    std::shared_ptr<RewardedAd> CreateRewarded(std::string_view unitId) override;

    // ---- What the network was asked and shows
    std::vector<Load> Loads() const;  // every load, in order
    std::string AppId() const;        // empty before Initialize
    bool PausesAppWhileShowing() const;
    AdScreen Screen() const;  // on the screen now

    // ---- The player (the overlay's buttons call these)
    // Closes the interstitial or video on screen.
    void CloseAd();
    // Taps the visible banner: opening, leaving-application and closed events.
    void TapBanner();

    // Blocks until the event thread has raised every event handed to it; at once without one.
    void WaitForEvents();

private:
    struct Ad;
    class BannerObject;
    class InterstitialObject;
    class RewardedObject;
    struct Event {
        std::shared_ptr<Ad> ad;
        std::function<void(Ad&)> raise;
    };

    // ---- Called by the ad objects, from any thread
    void StartLoad(const std::shared_ptr<Ad>& ad, const AdRequest& request);
    bool IsLoaded(const Ad& ad) const;
    void ShowFullScreen(const std::shared_ptr<Ad>& ad);
    void SetHidden(Ad& ad, bool hidden);
    void Destroy(Ad& ad);

    // Main thread, once per frame: finishes loads, counts the video down, raises the events.
    void Tick(double seconds);
    void Queue(const std::shared_ptr<Ad>& ad, std::function<void(Ad&)> raise);  // with `mutex` held
    AdScreen ScreenLocked() const;
    void Deliver(std::vector<Event> events);
    void RaiseNow(const Event& event);
    void EventLoop();
    void StopEventThread();

    const AdSimulation simulation;

    mutable std::mutex mutex;  // guards what follows; events are raised without it
    std::string appId;
    bool pauseWhileShowing = false;
    bool initialized = false;
    double now = 0;  // seconds of frames since creation
    std::vector<Load> loads;
    std::map<std::string, int, std::less<>> loadsPerUnit;  // for "fail:N"
    std::vector<std::shared_ptr<Ad>> live;                 // loading ads and banners
    std::shared_ptr<Ad> showing;                           // the interstitial or video on screen
    std::vector<Event> pending;                            // raised at the next frame

    // Main thread only
    Subscription tick;
    Subscription quit;
    bool holdingGameTime = false;  // the engine's game time is held for the ad on screen
    Weak<AdOverlay> overlay;

    // The event thread
    std::mutex eventMutex;
    std::condition_variable eventWake;  // work or stop for the thread
    std::condition_variable eventIdle;  // the thread has nothing left
    std::deque<Event> eventQueue;
    bool eventBusy = false;
    bool eventStop = false;
    std::thread eventThread;
};

}  // namespace engine
