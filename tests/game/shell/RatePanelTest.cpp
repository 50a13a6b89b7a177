// The rate dialog under manual clocks, driven through the slider as a finger does.

#include <gtest/gtest.h>

#include <string>

#include "FakeNativeHost.h"
#include "LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "engine/platform/Services.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerLocalData.h"
#include "game/player/ratePanel.h"
#include "game/scenes/RatePanelTemplate.h"
#include "game/scenes/SceneParts.h"

namespace {

constexpr double Frame = 1.0 / 60;
constexpr int Finger = 3;

engine::Services Preferences(std::shared_ptr<engine::NativeHost> host) {
    engine::Services services;
    services.host = std::move(host);
    services.preferences = std::make_unique<engine::MemoryPreferences>();
    return services;
}

class RatePanelTest : public ::testing::Test {
protected:
    RatePanelTest() : input(engine) {
        // The services must be in place before the dialog code runs. The fixture keeps its own
        // share of the host, so tests can read the calls it recorded. The flag starts out false,
        // so a later true can only come from opening a dialog.
        engine::GetServices(engine) = Preferences(host);
        PlayerLocalData::IsRateShow(false);
        SceneParts::Layer("Canvas", nullptr);
    }

    ratePanel& Open(rateType type) {
        ratePanel* dialog = ratePanel::Open(RatePanelTemplate::Build, type);
        EXPECT_NE(dialog, nullptr);
        // The weak handle lets later checks ask whether the dialog still exists without keeping it
        // alive. The overload without arguments reads it.
        handle = dialog;
        return *dialog;
    }
    // Opens the rate prompt and runs its opening animation to the end.
    ratePanel& OpenLive() {
        ratePanel& dialog = Open(rateType::RATE);
        // Two seconds outlasts the whole opening sequence, which the first test below sees
        // finished after about 1.77 seconds. Before that the slider is locked or the dialog still
        // counts as animating.
        RunFor(2);
        EXPECT_FALSE(dialog.isStartAni);
        return dialog;
    }
    void Step() { engine.Step(Frame); }
    void RunFor(double seconds) {
        // The tiny margin absorbs rounding from adding a sixtieth again and again. Half a second
        // is thirty steps, and a sum ending just under 0.5 would otherwise run a thirty-first.
        for (double t = 0; t < seconds - 1e-9; t += Frame) Step();
    }
    bool Open() const { return handle.Get() != nullptr; }
    engine::Slider& Slider() { return *handle->slider; }
    // The screen point of value v on the slider.
    engine::Vec2 At(float v) {
        // Maps the value linearly onto the slider's width at mid-height. On a frame running from x
        // 100 to 500, the value 0.25 gives x 200.
        engine::UiFrame frame = engine::RectTransform::Of(Slider().gameObject()).ScreenFrame();
        return {frame.Min().x + v * (frame.Max().x - frame.Min().x), frame.Center().y};
    }
    // Presses at `from`, drags through the values one frame each, releases at the last.
    void Drag(float from, std::initializer_list<float> through) {
        // Each move gets its own frame, so the dialog sees every value on the way and not just the
        // last. An empty list presses and releases at the same point.
        input.PointerDown(Finger, At(from));
        Step();
        float last = from;
        for (float v : through) {
            input.PointerMove(Finger, At(v));
            Step();
            last = v;
        }
        input.PointerUp(Finger, At(last));
        Step();
    }
    int LitStars() {
        int lit = 0;
        for (engine::GameObject* star : handle->ShowStar) lit += star->ActiveSelf();
        return lit;
    }

    LogCapture log;
    std::shared_ptr<FakeNativeHost> host = std::make_shared<FakeNativeHost>();
    // The engine is declared before the router that is built on it, so it is created first and
    // destroyed after it. Keep this order.
    engine::Engine engine;
    engine::InputRouter input;
    engine::Weak<ratePanel> handle;
};

TEST_F(RatePanelTest, TheOpeningAnimationLightsTheStarsOneByOneWhileTheSliderIsLocked) {
    ratePanel& dialog = Open(rateType::RATE);
    EXPECT_TRUE(PlayerLocalData::IsRateShow());
    EXPECT_EQ(ratePanel::_instance.Get(), &dialog);
    Step();
    EXPECT_EQ(LitStars(), 0);
    EXPECT_FALSE(Slider().interactable);
    // The press lands far from the slider's current value, so a value still at 0 proves the lock
    // and not a press that happened to match.
    input.PointerDown(Finger, At(0.9f));
    input.PointerUp(Finger, At(0.9f));
    EXPECT_FLOAT_EQ(Slider().Value(), 0) << "cannot be moved";
    // With the single step above, this stops at about 0.87 seconds, between the third star and the
    // fourth. The waits that follow stop at about 1.07 and 1.27, again away from the moments of
    // change, so a frame of drift does not matter.
    RunFor(0.5 + 0.1 * 3 + 0.05);
    EXPECT_EQ(LitStars(), 3);
    RunFor(0.2);
    EXPECT_EQ(LitStars(), 5);
    RunFor(0.2);
    EXPECT_EQ(LitStars(), 0);
    EXPECT_TRUE(Slider().interactable);
    EXPECT_EQ(dialog.Starnum, 0);
    // The slider unlocks before the animation flag clears. Code that waits for the dialog to be
    // ready must therefore watch the flag and not the slider.
    EXPECT_TRUE(dialog.isStartAni);
    RunFor(0.5);
    EXPECT_FALSE(dialog.isStartAni);
    EXPECT_EQ(PlayerLocalData::isPlayerRated(), 0);
}

TEST_F(RatePanelTest, TheSkipButtonsTextFadesInOnThePrompt) {
    Open(rateType::RATE);
    auto* text = handle->btn_skip->Find("Text")->GetComponent<engine::Text>();
    EXPECT_FLOAT_EQ(text->color.a, 0);
    RunFor(1.95);
    EXPECT_FLOAT_EQ(text->color.a, 0);
    RunFor(0.65);
    EXPECT_FLOAT_EQ(text->color.a, 1);
}

TEST_F(RatePanelTest, ReleasingAtNinetyPercentShowsFiveStarsOpensTheStorePageOnceAndCloses) {
    OpenLive();
    // The drag starts in band 0, passes through the band of three stars and ends above 0.814, in
    // the band of five. The single recorded call shows that only the release opens the store page.
    Drag(0.01f, {0.3f, 0.6f, 0.9f});
    EXPECT_EQ(host->calls, std::vector<std::string>{
                               "View market://details?id=local.fourbeat.game in com.android.vending"});
    EXPECT_EQ(PlayerLocalData::isPlayerRated(), 1);
    EXPECT_FALSE(PlayerLocalData::IsRateShow());
    EXPECT_FALSE(Open());
}

TEST_F(RatePanelTest, ReleasingAtThirtyPercentShowsTwoStarsAndLeavesTheDialogOpen) {
    ratePanel& dialog = OpenLive();
    // 0.3 falls in the second band, between 0.266 and 0.449. A low rating is stored as well, but
    // the dialog stays up until it is skipped.
    Drag(0.01f, {0.2f, 0.3f});
    ASSERT_TRUE(Open());
    EXPECT_EQ(dialog.Starnum, 2);
    EXPECT_EQ(LitStars(), 2);
    EXPECT_EQ(PlayerLocalData::isPlayerRated(), 1);
    EXPECT_TRUE(PlayerLocalData::IsRateShow());
    EXPECT_TRUE(host->calls.empty());
}

TEST_F(RatePanelTest, OnlyFourAndFiveStarsOpenTheStorePage) {
    struct Case {
        float release;
        int stars;
        bool store;
    };
    for (const Case& c : {Case{0.15f, 1, false}, Case{0.3f, 2, false}, Case{0.55f, 3, false},
                          Case{0.7f, 4, true}, Case{0.9f, 5, true}}) {
        host->calls.clear();
        // This reference may only be used while the dialog is open. After a release at four or
        // five stars the dialog is gone, so the checks that read it run for the lower ratings
        // alone.
        ratePanel& dialog = OpenLive();
        Drag(0.01f, {c.release});
        EXPECT_EQ(host->calls.size(), c.store ? 1u : 0u) << c.stars << " stars";
        EXPECT_EQ(Open(), !c.store) << c.stars << " stars";
        if (!c.store) {
            EXPECT_EQ(dialog.Starnum, c.stars);
            // A low rating leaves the dialog open, so it is closed by hand, with a frame to take
            // effect, before the next case opens its own.
            dialog.skip();
            Step();
        }
    }
}

TEST_F(RatePanelTest, ATapThatDoesNotMoveTheSliderChangesNothing) {
    ratePanel& dialog = OpenLive();
    // Setting the value from code lights three stars but records no rating, as no finger was
    // released. The press that follows lands exactly where the slider already stands, so its value
    // does not change.
    Slider().SetValue(0.5f);
    Step();
    ASSERT_EQ(dialog.Starnum, 3);
    Drag(0.5f, {});
    EXPECT_TRUE(Open());
    EXPECT_EQ(dialog.Starnum, 3);
    EXPECT_FLOAT_EQ(Slider().Value(), 0.5f);
    EXPECT_EQ(PlayerLocalData::isPlayerRated(), 0);
}

TEST_F(RatePanelTest, StarBandsLeaveTheirBoundariesToNoBand) {
    struct Case {
        float v;
        int band;
    };
    // The limits 0.45, 0.631 and 0.813 give -1, while their neighbours 0.449 and 0.451 give bands
    // 2 and 3. Values outside 0 to 1 give -1 too.
    for (const Case& c : {Case{0, 0}, Case{0.068f, 0}, Case{0.069f, 1}, Case{0.265f, 1}, Case{0.266f, 2},
                          Case{0.449f, 2}, Case{0.45f, -1}, Case{0.451f, 3}, Case{0.631f, -1}, Case{0.7f, 4},
                          Case{0.813f, -1}, Case{0.814f, 5}, Case{1, 5}, Case{-0.1f, -1}, Case{1.1f, -1}}) {
        EXPECT_EQ(ratePanel::Band(c.v), c.band) << c.v;
    }
}

TEST_F(RatePanelTest, DraggingShowsTheStarsOfEachBandInTheFrameItIsEntered) {
    ratePanel& dialog = OpenLive();
    struct Move {
        float v;
        int stars;
    };
    // A value in no band keeps what was shown; band 0 hides them all, and going back into
    // the band just left lights it again.
    const Move moves[] = {{0.35f, 2}, {0.45f, 2}, {0.2f, 1}, {0.631f, 1}, {0.7f, 4}, {0.813f, 4},
                          {0.9f, 5},  {0.03f, 0}, {0.9f, 5}, {0.0f, 0},   {0.1f, 1}};
    // The order of the moves matters, because a value in no band repeats the previous result:
    // 0.631 expects one star only because 0.2 came just before it.
    for (const Move& move : moves) {
        Slider().SetValue(move.v);
        Step();
        EXPECT_EQ(dialog.Starnum, move.stars) << move.v;
        EXPECT_EQ(LitStars(), move.stars) << move.v;
    }
}

TEST_F(RatePanelTest, SkipClosesTheDialogAndExitQuits) {
    OpenLive();
    engine::GameObject* skip = handle->btn_skip;
    engine::Vec2 centre = engine::RectTransform::Of(*skip).ScreenFrame().Center();
    input.PointerDown(Finger, centre);
    input.PointerUp(Finger, centre);
    Step();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(PlayerLocalData::IsRateShow());

    Open(rateType::EXIT);
    handle->exitGame();
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(RatePanelTest, TheExitDialogOffersTheRatingOnlyToAPlayerWhoHasNotRated) {
    ratePanel& unrated = Open(rateType::EXIT);
    engine::GameObject* stars = unrated.ShowStar[0]->Parent();
    EXPECT_FALSE(unrated.defaultPart->ActiveSelf());
    EXPECT_TRUE(unrated.exitPart->ActiveSelf());
    EXPECT_FALSE(unrated.morePart->ActiveSelf());
    EXPECT_FLOAT_EQ(stars->transform().localPosition.y, 0) << "40 below the prompt's";
    RunFor(2);
    EXPECT_FALSE(unrated.isStartAni);
    unrated.skip();
    Step();

    // The stored rating is what switches the exit dialog from its rating part to its other part,
    // so it has to be set before the second dialog opens.
    PlayerLocalData::isPlayerRated(1);
    ratePanel& rated = Open(rateType::EXIT);
    EXPECT_TRUE(rated.morePart->ActiveSelf());
    EXPECT_FALSE(rated.exitPart->ActiveSelf());
    EXPECT_FALSE(rated.ShowStar[0]->Parent()->ActiveSelf());
    EXPECT_FALSE(rated.slider->gameObject().ActiveSelf());
    RunFor(2);
    EXPECT_TRUE(rated.isStartAni) << "no animation, the slider is never read";
}

TEST_F(RatePanelTest, ADialogGoneWithItsSceneIsNoLongerOpen) {
    Open(rateType::RATE);
    EXPECT_TRUE(PlayerLocalData::IsRateShow());
    // An empty scene is enough here, since only the unloading of the old scene and the dialog in
    // it is being tested.
    engine.RegisterScene("Next", [] {});
    engine.LoadScene("Next");
    Step();
    EXPECT_FALSE(PlayerLocalData::IsRateShow());
    EXPECT_EQ(ratePanel::_instance.Get(), nullptr);
}

}  // namespace
