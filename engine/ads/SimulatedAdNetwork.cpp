/*
 * Turns calls on ad objects into state changes under one mutex, and into queued events that a
 * frame raises later. Each object handed out is both the public ad interface and an Ad record; its
 * methods pass the object to the network, which sets the phase and calls Queue. Tick, hooked to
 * the engine by Initialize, settles loads and the video, then takes the pending events and a
 * picture of the screen. It releases the mutex before Deliver, which raises the events at once or
 * hands them to EventLoop through a second queue with its own mutex.
 */
#include "engine/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ads/AdOverlay.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// A 1080-pixel-wide phone at 420 dpi: the layout's width in pixels.
constexpr float PhoneScale = 2.625f;
const AdReward VideoReward{"coins", 10};

}  // namespace

// One ad object's state, guarded by the network's mutex; the Raise functions invoke the
// object's events and are called without it.
struct SimulatedAdNetwork::Ad : std::enable_shared_from_this<Ad> {
    // A load goes from New to Loading, then Loaded or Failed. A full-screen ad goes on to Showing
    // and Shown, while a banner stays Loaded. LoadAd starts again from any phase but Showing, so
    // an object can be reused.
    enum class Phase { New, Loading, Loaded, Failed, Showing, Shown };

    Ad(SimulatedAdNetwork& network, AdKind kind, std::string_view unitId)
        : network(network), kind(kind), unitId(unitId) {}
    virtual ~Ad() = default;

    virtual void RaiseLoaded() = 0;
    virtual void RaiseFailedToLoad(const std::string& error) = 0;
    virtual void RaiseOpening() = 0;
    virtual void RaiseClosed() = 0;
    virtual void RaiseLeavingApplication() {}
    virtual void RaiseFailedToShow(const std::string&) {}
    virtual void RaiseEarnedReward(const AdReward&) {}

    // A plain reference: the network must outlive every ad object whose methods are still called.
    SimulatedAdNetwork& network;
    const AdKind kind;
    const std::string unitId;
    AdSize size;                               // banner
    AdPosition position = AdPosition::Bottom;  // banner
    Phase phase = Phase::New;
    double loadDoneAt = 0;  // network time the load answers
    bool fills = true;      // the load succeeds
    std::string loadError;  // when it does not
    bool hidden = false;    // banner
    bool destroyed = false;
    double secondsLeft = 0;     // video on screen
    bool rewardEarned = false;  // video on screen
};

// LoadAd uses shared_from_this, so the object must be owned by a shared_ptr, as CreateBanner makes
// it. Show and Hide only flip a flag; the banner appears once its load has succeeded.
class SimulatedAdNetwork::BannerObject final : public BannerAd, public Ad {
public:
    using Ad::Ad;
    void LoadAd(const AdRequest& request) override { network.StartLoad(shared_from_this(), request); }
    void Show() override { network.SetHidden(*this, false); }
    void Hide() override { network.SetHidden(*this, true); }
    void Destroy() override { network.Destroy(*this); }

    void RaiseLoaded() override { onAdLoaded.Invoke(); }
    void RaiseFailedToLoad(const std::string& error) override { onAdFailedToLoad.Invoke(error); }
    void RaiseOpening() override { onAdOpening.Invoke(); }
    void RaiseClosed() override { onAdClosed.Invoke(); }
    void RaiseLeavingApplication() override { onAdLeavingApplication.Invoke(); }
};

// Leaves RaiseFailedToShow at the empty default, so a Show that is refused queues an event that
// nobody hears.
class SimulatedAdNetwork::InterstitialObject final : public InterstitialAd, public Ad {
public:
    using Ad::Ad;
    void LoadAd(const AdRequest& request) override { network.StartLoad(shared_from_this(), request); }
    bool IsLoaded() const override { return network.IsLoaded(*this); }
    void Show() override { network.ShowFullScreen(shared_from_this()); }
    void Destroy() override { network.Destroy(*this); }

    void RaiseLoaded() override { onAdLoaded.Invoke(); }
    void RaiseFailedToLoad(const std::string& error) override { onAdFailedToLoad.Invoke(error); }
    void RaiseOpening() override { onAdOpening.Invoke(); }
    void RaiseClosed() override { onAdClosed.Invoke(); }
};

class SimulatedAdNetwork::RewardedObject final : public RewardedAd, public Ad {
public:
    using Ad::Ad;
    void LoadAd(const AdRequest& request) override { network.StartLoad(shared_from_this(), request); }
    bool IsLoaded() const override { return network.IsLoaded(*this); }
    void Show() override { network.ShowFullScreen(shared_from_this()); }

    void RaiseLoaded() override { onAdLoaded.Invoke(); }
    void RaiseFailedToLoad(const std::string& error) override { onAdFailedToLoad.Invoke(error); }
    void RaiseOpening() override { onAdOpening.Invoke(); }
    void RaiseClosed() override { onAdClosed.Invoke(); }
    void RaiseFailedToShow(const std::string& error) override { onAdFailedToShow.Invoke(error); }
    void RaiseEarnedReward(const AdReward& reward) override { onUserEarnedReward.Invoke(reward); }
};

SimulatedAdNetwork::SimulatedAdNetwork(AdSimulation simulation) : simulation(std::move(simulation)) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    // The thread is joined first because EventLoop works on this object's queue and mutexes. The
    // frame and quit hooks capture `this` too, so they go before the members do.
    StopEventThread();
    tick.Dispose();
    quit.Dispose();
}

// ---- AdNetwork

void SimulatedAdNetwork::SetAppPauseWhileShowing(bool pause) {
    std::lock_guard lock(mutex);
    pauseWhileShowing = pause;
}

void SimulatedAdNetwork::Initialize(std::string_view id) {
    {
        std::lock_guard lock(mutex);
        appId = id;
        initialized = true;
    }
    // A repeated call updates the id but stops here, so the hooks, the overlay and the thread are
    // made once. Without a current engine no frame is hooked, and loads wait unanswered.
    if (tick.IsActive() || !Engine::HasCurrent()) return;
    Engine& engine = Engine::Current();
    // Unscaled time drives the network, so load delays and the video go on while game time is
    // held.
    tick = engine.AddFrameHook(FramePhase::Timers, [this, &engine](const Time& time) {
        Tick(time.unscaledDeltaTime);
        // As a phone's SDK asked to pause the app: game time stands still under the ad.
        const bool hold = PausesAppWhileShowing() && Screen().fullScreen != AdScreen::FullScreen::None;
        // The engine is told only when the answer changes: an ad on screen for 100 frames gives
        // one call with true and, after it closes, one with false.
        if (hold != holdingGameTime) engine.HoldGameTime(holdingGameTime = hold);
    });
    quit = engine.AddQuitListener([this] { StopEventThread(); });
    overlay = AdOverlay::Create(engine, DeviceScale(), {[this] { CloseAd(); }, [this] { TapBanner(); }});
    // Deliver takes a joinable eventThread as the sign that events go to the queue; otherwise it
    // raises them on the main thread.
    if (simulation.eventsOnOwnThread) eventThread = std::thread([this] { EventLoop(); });
}

// 420 dpi over the 160 dpi baseline of density-independent pixels is 2.625, which makes 1080
// pixels about 411 dp.
float SimulatedAdNetwork::DeviceScale() const {
    return PhoneScale;
}

// A width of 411 gives 411 / 6.4 = 64.2, so a height of 64. Widths up to 320 get 50, and from 576
// on the height stays at 90. A width of zero or less gives an empty size.
AdSize SimulatedAdNetwork::AnchoredAdaptiveBannerSize(int widthDp) const {
    if (widthDp <= 0) return {};
    // Our own rule: about a sixth of the width, within the sizes phones use.
    return {widthDp, std::clamp(static_cast<int>(std::lround(widthDp / 6.4)), 50, 90)};
}

std::shared_ptr<BannerAd> SimulatedAdNetwork::CreateBanner(std::string_view unitId, AdSize size,
                                                           AdPosition position) {
    // The banner is not in `live` until its first load, so size and position can be set here
    // without the mutex.
    auto banner = std::make_shared<BannerObject>(*this, AdKind::Banner, unitId);
    banner->size = size;
    banner->position = position;
    return banner;
}

std::shared_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitial(std::string_view unitId) {
    return std::make_shared<InterstitialObject>(*this, AdKind::Interstitial, unitId);
}

std::shared_ptr<RewardedAd> SimulatedAdNetwork::CreateRewarded(std::string_view unitId) {
    return std::make_shared<RewardedObject>(*this, AdKind::Rewarded, unitId);
}

// ---- What the network was asked and shows

std::vector<SimulatedAdNetwork::Load> SimulatedAdNetwork::Loads() const {
    std::lock_guard lock(mutex);
    return loads;
}

std::string SimulatedAdNetwork::AppId() const {
    std::lock_guard lock(mutex);
    return appId;
}

bool SimulatedAdNetwork::PausesAppWhileShowing() const {
    std::lock_guard lock(mutex);
    return pauseWhileShowing;
}

// For callers that do not hold the mutex. It is not recursive, so code already under it, such as
// Tick, must use ScreenLocked.
AdScreen SimulatedAdNetwork::Screen() const {
    std::lock_guard lock(mutex);
    return ScreenLocked();
}

// ---- The player

void SimulatedAdNetwork::CloseAd() {
    std::lock_guard lock(mutex);
    if (!showing) return;
    // The local pointer keeps the ad alive for the lines below even when its owner has let go of
    // it.
    std::shared_ptr<Ad> closed = std::move(showing);
    showing.reset();
    // Shown is not Loaded, so the same ad cannot be shown again without a new LoadAd. A video
    // closed before its countdown ends earns nothing, as Tick counts down only the ad in
    // `showing`.
    closed->phase = Ad::Phase::Shown;
    Queue(closed, [](Ad& ad) { ad.RaiseClosed(); });
}

void SimulatedAdNetwork::TapBanner() {
    std::lock_guard lock(mutex);
    // Newest first, with the same test as ScreenLocked, so the tap goes to the banner that is
    // drawn.
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        const std::shared_ptr<Ad>& ad = *it;
        if (ad->kind != AdKind::Banner || ad->phase != Ad::Phase::Loaded || ad->hidden) continue;
        Queue(ad, [](Ad& tapped) { tapped.RaiseOpening(); });
        Queue(ad, [](Ad& tapped) { tapped.RaiseLeavingApplication(); });
        Queue(ad, [](Ad& tapped) { tapped.RaiseClosed(); });
        return;
    }
}

void SimulatedAdNetwork::WaitForEvents() {
    std::unique_lock lock(eventMutex);
    // An empty queue is not enough: the event being raised has already left it, and eventBusy
    // stands for that one. Events still in `pending` are not waited for; a Tick has to hand them
    // over first. A listener on the event thread must not wait here, since it would wait for
    // itself.
    eventIdle.wait(lock, [this] { return eventStop || (eventQueue.empty() && !eventBusy); });
}

// ---- Called by the ad objects

void SimulatedAdNetwork::StartLoad(const std::shared_ptr<Ad>& ad, const AdRequest& request) {
    std::lock_guard lock(mutex);
    // Ignored calls are not recorded in `loads` either.
    if (ad->destroyed || ad->phase == Ad::Phase::Showing) return;
    loads.push_back({ad->kind, ad->unitId, request});
    ad->phase = Ad::Phase::Loading;
    // The outcome is settled here but told by Tick. Without a delay that is the next frame. A load
    // begun while another is under way replaces it: both are recorded, one answer follows.
    ad->loadDoneAt = now;
    ad->fills = initialized;
    ad->loadError = initialized ? "No fill" : "the ad network was not initialised";
    if (initialized) {
        const AdFill fill = simulation.FillOf(ad->unitId);
        // Counted per unit, not per object, so a new ad object for the same unit carries on the
        // count. Loads before Initialize do not count.
        const int attempt = ++loadsPerUnit[ad->unitId];
        switch (fill.mode) {
            case AdFill::Mode::Always:
                break;
            case AdFill::Mode::Never:
                ad->fills = false;
                break;
            case AdFill::Mode::Delay:
                // With `now` at 10 and a delay of 3 seconds, the first frame that reaches 13
                // answers.
                ad->loadDoneAt = now + fill.seconds;
                break;
            case AdFill::Mode::Fail:
                // With a count of 2, attempts 1 and 2 fail and the third and later ones fill.
                ad->fills = attempt > fill.count;
                break;
        }
    }
    // A reloaded banner may be listed already; one entry per ad is kept. The entry also keeps the
    // ad alive until its load is answered.
    if (std::find(live.begin(), live.end(), ad) == live.end()) live.push_back(ad);
}

// Turns true in the Tick that settles the load, shortly before the loaded event reaches its
// listeners.
bool SimulatedAdNetwork::IsLoaded(const Ad& ad) const {
    std::lock_guard lock(mutex);
    return ad.phase == Ad::Phase::Loaded && !ad.destroyed;
}

void SimulatedAdNetwork::ShowFullScreen(const std::shared_ptr<Ad>& ad) {
    std::lock_guard lock(mutex);
    if (ad->destroyed) return;
    // One full-screen ad at a time. If both reasons apply, the ad already on screen is the one
    // reported.
    if (ad->phase != Ad::Phase::Loaded || showing) {
        std::string why = showing ? "another ad is on the screen" : "the ad is not loaded";
        Queue(ad, [why = std::move(why)](Ad& failed) { failed.RaiseFailedToShow(why); });
        return;
    }
    ad->phase = Ad::Phase::Showing;
    ad->secondsLeft = simulation.videoSeconds;
    ad->rewardEarned = false;
    showing = ad;
    Queue(ad, [](Ad& opened) { opened.RaiseOpening(); });
}

// The flag outlasts loads: a banner hidden before or during a load stays hidden when it arrives.
void SimulatedAdNetwork::SetHidden(Ad& ad, bool hidden) {
    std::lock_guard lock(mutex);
    ad.hidden = hidden;
}

void SimulatedAdNetwork::Destroy(Ad& ad) {
    std::lock_guard lock(mutex);
    // Events already queued for this ad are dropped by RaiseNow, which checks this flag.
    ad.destroyed = true;
    std::erase_if(live, [&ad](const std::shared_ptr<Ad>& entry) { return entry.get() == &ad; });
}

// ---- Frames and events

void SimulatedAdNetwork::Tick(double seconds) {
    std::vector<Event> events;
    AdScreen screen;
    {
        std::lock_guard lock(mutex);
        now += seconds;
        for (const std::shared_ptr<Ad>& ad : live) {
            if (ad->phase != Ad::Phase::Loading || now < ad->loadDoneAt) continue;
            if (ad->fills) {
                ad->phase = Ad::Phase::Loaded;
                Queue(ad, [](Ad& loaded) { loaded.RaiseLoaded(); });
            } else {
                ad->phase = Ad::Phase::Failed;
                // The message is copied into the event, because a new LoadAd may overwrite
                // loadError before it is raised.
                Queue(ad, [error = ad->loadError](Ad& failed) { failed.RaiseFailedToLoad(error); });
            }
        }
        // Kept: loads under way and loaded banners (they are drawn); the rest is the owner's.
        std::erase_if(live, [](const std::shared_ptr<Ad>& ad) {
            return ad->phase != Ad::Phase::Loading &&
                   (ad->kind != AdKind::Banner || ad->phase != Ad::Phase::Loaded);
        });
        // A 5-second video at 0.5 seconds a frame earns its reward on the tenth frame.
        // rewardEarned then stops the countdown, so one showing gives one reward.
        if (showing && showing->kind == AdKind::Rewarded && !showing->rewardEarned) {
            showing->secondsLeft -= seconds;
            if (showing->secondsLeft <= 0) {
                showing->secondsLeft = 0;
                showing->rewardEarned = true;
                Queue(showing, [](Ad& watched) { watched.RaiseEarnedReward(VideoReward); });
            }
        }
        // Taking the whole list leaves `pending` empty, so what listeners cause during delivery
        // waits for the next frame.
        events.swap(pending);
        screen = ScreenLocked();
    }
    // Must come after the mutex is released: listeners may call LoadAd or Show, which lock it
    // again. The screen was copied before they ran, so their changes are drawn a frame later.
    Deliver(std::move(events));
    if (AdOverlay* shown = overlay.Get()) shown->Present(screen);
}

// The event shares ownership of the ad, which therefore lives until its event has been raised or
// dropped.
void SimulatedAdNetwork::Queue(const std::shared_ptr<Ad>& ad, std::function<void(Ad&)> raise) {
    pending.push_back({ad, std::move(raise)});
}

AdScreen SimulatedAdNetwork::ScreenLocked() const {
    AdScreen screen;
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        const Ad& ad = **it;
        if (ad.kind != AdKind::Banner || ad.phase != Ad::Phase::Loaded || ad.hidden) continue;
        screen.bannerVisible = true;
        screen.bannerUnit = ad.unitId;
        screen.bannerSize = ad.size;
        screen.bannerPosition = ad.position;
        break;
    }
    if (showing) {
        screen.fullScreen = showing->kind == AdKind::Rewarded ? AdScreen::FullScreen::Rewarded
                                                              : AdScreen::FullScreen::Interstitial;
        screen.fullScreenUnit = showing->unitId;
        screen.secondsLeft = showing->secondsLeft;
        screen.rewardEarned = showing->rewardEarned;
    }
    return screen;
}

void SimulatedAdNetwork::Deliver(std::vector<Event> events) {
    if (events.empty()) return;
    {
        std::lock_guard lock(eventMutex);
        if (eventStop) return;  // quitting: nobody is left to hear them
        if (eventThread.joinable()) {
            for (Event& event : events) eventQueue.push_back(std::move(event));
            eventWake.notify_one();
            return;
        }
    }
    // Raised with eventMutex released, so a listener can reach code that locks it.
    for (const Event& event : events) RaiseNow(event);
}

void SimulatedAdNetwork::RaiseNow(const Event& event) {
    {
        std::lock_guard lock(mutex);
        // Checked at the last moment, since Destroy may have come after the event was queued. The
        // lock ends before the raise because listeners call back into the network.
        if (event.ad->destroyed) return;
    }
    event.raise(*event.ad);
}

void SimulatedAdNetwork::EventLoop() {
    std::unique_lock lock(eventMutex);
    for (;;) {
        // The condition is tested before sleeping, so work queued while the thread was busy is not
        // missed.
        eventWake.wait(lock, [this] { return eventStop || !eventQueue.empty(); });
        if (eventStop) return;
        const Event event = std::move(eventQueue.front());
        eventQueue.pop_front();
        // Set before unlocking, so WaitForEvents cannot see an empty queue and return while this
        // event is still being raised.
        eventBusy = true;
        lock.unlock();
        RaiseNow(event);
        lock.lock();
        eventBusy = false;
        if (eventQueue.empty()) eventIdle.notify_all();
    }
}

void SimulatedAdNetwork::StopEventThread() {
    {
        std::lock_guard lock(eventMutex);
        // Set under the mutex so the thread cannot miss it between testing its condition and
        // falling asleep. It is not reset, so later Deliver calls raise nothing.
        eventStop = true;
        eventQueue.clear();
    }
    eventWake.notify_all();
    eventIdle.notify_all();
    // Waits for a listener still running. The quit hook and the destructor both come here; the
    // second finds nothing to join.
    if (eventThread.joinable()) eventThread.join();
}

}  // namespace engine
