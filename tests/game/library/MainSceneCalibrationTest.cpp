// The settings' timing rows: the visual offset, the hit-error bar's switch, and "Calibrate
// timing" with taps on the lane keys against the metronome, at chosen moments on the audio
// clock, and the timing they suggest.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "MainSceneFixture.h"
#include "engine/audio/Audio.h"
#include "engine/core/Subscription.h"
#include "engine/platform/Services.h"
#include "game/gameplay/LaneKeys.h"
#include "game/gameplay/TimingCalibration.h"

namespace {

constexpr const char* Mask = "CalibrationMask/";

// Opens the calibration from the settings before each test. Taps are placed on the audio clock but
// stamped on the engine's clock, so the lateness measured doesn't depend on when a frame happens
// to run.
class MainSceneCalibrationTest : public MainSceneFixture {
protected:
    MainSceneCalibrationTest() {
        // The Null output needs no sound device. It is in place before the scene opens, as
        // TapBeats reads its clock.
        engine::GetServices(*engine).audio = std::make_unique<engine::Audio>(engine::Audio::Output::Null);
        Player(5);
        // A stored timing far from the 40 ms the taps suggest, so an applied value and an
        // untouched one can't be confused.
        PlayerLocalData::PlayerTiming(-120);
        Open();
        Tap("home_ui_top_bg/btn_setting");
        Tap("SettingMask/Frame/SettingPanel/btn_calibrate");
    }

    const play::Metronome& Beat() {
        return *Find("CalibrationMask")->GetComponent<TimingCalibration>()->Beat();
    }
    // Taps `count` beats from the first, each `late(n)` seconds after beat n on the audio
    // clock, every press stamped with its own moment, on the lanes in turn.
    void TapBeats(int count, const std::function<double(int)>& late) {
        // A copy of the current round's metronome, taken anew on each call, so taps after "again"
        // follow the beats of the new round.
        const play::Metronome beat = Beat();
        engine::Audio& audio = *engine::GetServices(*engine).audio;
        int next = 0;
        engine::Subscription hook =
            engine->AddFrameHook(engine::FramePhase::Input, [&](const engine::Time& time) {
                while (next < count) {
                    // Seconds since the tap was due, negative while it is still ahead. With a beat
                    // at 10.00 s, a lateness of 0.04 and the clock at 10.05, it is 0.01, and the
                    // press is stamped 0.01 s before this frame's time.
                    const double ago = audio.ClockTime() - (beat.Beat(next) + late(next));
                    if (ago < 0) return;
                    LaneKeys(*input).Press(next % 4 + 1, time.unscaledTime - ago);
                    LaneKeys(*input).Release(next % 4 + 1, time.unscaledTime - ago + 0.05);
                    ++next;
                }
            });
        while (next < count) Step();
        // The hook refers to locals of this call and must go before they do.
        hook.Dispose();
    }
};

TEST_F(MainSceneCalibrationTest, TapsFortyMillisecondsLateSuggestPlusFortyAndApplyWritesIt) {
    ASSERT_TRUE(Showing("CalibrationMask"));
    EXPECT_EQ(Text(std::string(Mask) + "text_calibration_taps"), "Taps: 0 / 24");
    // One tap short of the 24 needed, to show that neither advice nor the apply button comes
    // early.
    TapBeats(23, [](int) { return 0.040; });
    EXPECT_EQ(Text(std::string(Mask) + "text_calibration_taps"), "Taps: 23 / 24");
    EXPECT_EQ(Text(std::string(Mask) + "text_calibration_advice"), "") << "nothing before the 24th tap";
    EXPECT_FALSE(Showing(std::string(Mask) + "btn_calibration_apply"));

    // Starts the count over: the 24 taps that follow are counted without the 23 before.
    Tap(std::string(Mask) + "btn_calibration_again");
    TapBeats(24, [](int) { return 0.040; });
    EXPECT_EQ(Text(std::string(Mask) + "text_calibration_taps"), "Taps: 24");
    // Every tap is late by the same 40 ms, so the median is that value and the spread is zero.
    EXPECT_EQ(Text(std::string(Mask) + "text_calibration_figures"), "Median +40.0 ms    Spread 0.0 ms");
    EXPECT_EQ(Text(std::string(Mask) + "text_calibration_advice"), "Suggested timing: +40 ms");
    ASSERT_TRUE(Showing(std::string(Mask) + "btn_calibration_apply"));
    Tap(std::string(Mask) + "btn_calibration_apply");
    EXPECT_NEAR(PlayerLocalData::PlayerTiming(), 40, 1);
    Tap(std::string(Mask) + "btn_calibration_close");
    EXPECT_FALSE(Showing("CalibrationMask"));
    EXPECT_TRUE(Showing("SettingMask"));
    // The settings row behind the mask has to show the applied timing without being reopened.
    EXPECT_EQ(Text("SettingMask/Frame/SettingPanel/text_timing_num"), "40ms");
}

TEST_F(MainSceneCalibrationTest, UnevenTapsSuggestNothing) {
    // A fixed seed repeats the same draws on each run.
    std::mt19937 draw(11);
    std::uniform_real_distribution<double> spread(-0.1, 0.1);
    // Lateness between -60 and 140 ms: more than enough taps, but too scattered for a suggestion.
    TapBeats(40, [&](int) { return 0.040 + spread(draw); });
    EXPECT_EQ(Text(std::string(Mask) + "text_calibration_advice"), "Tap more evenly");
    EXPECT_FALSE(Showing(std::string(Mask) + "btn_calibration_apply"));
    // Still the value from the constructor.
    EXPECT_EQ(PlayerLocalData::PlayerTiming(), -120);
}

// Built on the plain fixture, so the settings open without the calibration over them.
TEST_F(MainSceneFixture, TheVisualOffsetAndTheHitErrorBarSwitchAreStored) {
    Player(5);
    PlayerLocalData::VisualOffset(280);
    Open();
    Tap("home_ui_top_bg/btn_setting");
    const std::string panel = "SettingMask/Frame/SettingPanel/";
    EXPECT_EQ(Text(panel + "text_visual_num"), "280ms");
    for (int i = 0; i < 3; ++i) Tap(panel + "btn_visual_up");
    EXPECT_EQ(PlayerLocalData::VisualOffset(), 300) << "no step past 300";
    EXPECT_EQ(Text(panel + "text_visual_num"), "300ms");
    // The way from 300 to -300 is 600 ms, so even at 10 ms a step 61 taps leave one to push
    // against the lower limit.
    for (int i = 0; i < 61; ++i) Tap(panel + "btn_visual_down");
    EXPECT_EQ(PlayerLocalData::VisualOffset(), -300);

    EXPECT_TRUE(Showing(panel + "img_hit_error_bar_bg/btn_hit_error_bar_off")) << "off by default";
    // The button shown names the present state, and tapping it switches to the other.
    Tap(panel + "img_hit_error_bar_bg/btn_hit_error_bar_off");
    EXPECT_EQ(PlayerLocalData::HitErrorBar(), 1);
    EXPECT_TRUE(Showing(panel + "img_hit_error_bar_bg/btn_hit_error_bar_on"));
    Tap(panel + "img_hit_error_bar_bg/btn_hit_error_bar_on");
    EXPECT_EQ(PlayerLocalData::HitErrorBar(), 0);
}

}  // namespace
