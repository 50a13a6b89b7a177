// From a play whose presses were all early, through the result screen's offer of a timing
// change, to the next play: pressed at the same moments, its presses are centred.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeHttpClient.h"
#include "PlayFixture.h"
#include "engine/core/Subscription.h"
#include "engine/platform/Services.h"
#include "game/gameplay/LaneKeys.h"
#include "game/play/PlayTiming.h"
#include "game/scenes/ResultScene.h"
#include "tests/game/CanvasLookup.h"

namespace {

// The last note falls at 3 + 0.3 * 51 = 18.3 s, within the 20 given to ChartText.
constexpr int NoteCount = 52;
constexpr double FirstNoteSeconds = 3;
constexpr double GapSeconds = 0.3;

class TimingAdviceFlowTest : public PlayFixture, public CanvasLookup {
protected:
    // The result scene is registered so that the play can end in it, the fake client keeps
    // requests off the network, and a timing of 0 makes the first play's error the full 25 ms.
    TimingAdviceFlowTest() {
        ResultScene::Register(engine);
        engine::GetServices(engine).http = std::make_unique<FakeHttpClient>();
        PlayerLocalData::PlayerTiming(0);
    }

    static std::string Chart() {
        std::vector<Row> rows;
        for (int i = 0; i < NoteCount; ++i)
            rows.push_back({static_cast<float>((FirstNoteSeconds + GapSeconds * i) * 1000), i % 4 + 1, 1});
        return ChartText(120, 20, rows);
    }

    // Plays the chart pressing every note `earlyMs` before its chart time, each press stamped
    // with its own moment, and runs on to the result screen.
    void PlayPressingEarly(double earlyMs) {
        Play(Chart());
        int next = 0;
        // The hook captures this call's locals by reference, so it is disposed of before the
        // method returns.
        engine::Subscription hook =
            engine.AddFrameHook(engine::FramePhase::Input, [&](const engine::Time& time) {
                // A loop, as one frame may have passed several due presses.
                while (next < NoteCount) {
                    const double at = FirstNoteSeconds + GapSeconds * next - earlyMs / 1000;
                    // How far the frame has overshot the press. For the first note at 25 ms early
                    // the press is due at 2.975 s; a frame at 2.985 s gives 0.01, and the stamp is
                    // set back by that much, so the frame rate adds no error.
                    const double late = Notes().GetTrackTime() - at;
                    if (late < 0) return;
                    LaneKeys(input).Press(next % 4 + 1, time.unscaledTime - late);
                    LaneKeys(input).Release(next % 4 + 1, time.unscaledTime - late + 0.04);
                    ++next;
                }
            });
        // Bounded at 40 s, so a play that never ends fails the assertion below instead of hanging.
        for (double t = 0; t < 40 && engine.ActiveSceneName() != ResultScene::Name; t += Frame) Step();
        hook.Dispose();
        ASSERT_EQ(engine.ActiveSceneName(), ResultScene::Name);
        Step();
        Step();
    }
    void TapOnCanvas(const std::string& path) {
        engine::GameObject* object = CanvasLookup::Find(path);
        ASSERT_NE(object, nullptr) << path;
        const engine::Vec2 centre = engine::RectTransform::Of(*object).ScreenFrame().Center();
        // Down and up at one point with no frame between; the caller reads the result right after.
        input.PointerDown(TapPointer, centre);
        input.PointerUp(TapPointer, centre);
    }
};

TEST_F(TimingAdviceFlowTest, AnAppliedOfferCentresTheNextPlaysPresses) {
    PlayPressingEarly(25);
    ASSERT_TRUE(CanvasLookup::Showing("panel_timing_offer"));
    // The bytes are a UTF-8 dash and minus sign. The literal is split before 25 because the digits
    // would otherwise be read as part of the hex escape.
    EXPECT_EQ(CanvasLookup::Text("panel_timing_offer/text_timing_offer"),
              "Your presses were 25 ms early on average \xE2\x80\x94 adjust timing by \xE2\x88\x92"
              "25 ms?");
    TapOnCanvas("panel_timing_offer/btn_timing_apply");
    EXPECT_EQ(PlayerLocalData::PlayerTiming(), -25);

    engine.LoadScene(GameScene::Name);
    Step();
    Step();
    PlayPressingEarly(25);
    const play::PlayTiming& timing = PlayerLocalData::LastPlayTiming();
    // Early by 25 ms against an offset of -25 ms leaves an error of 0.
    EXPECT_EQ(timing.timingOffsetMs, -25);
    const std::vector<float> errors = timing.Errors();
    ASSERT_EQ(errors.size(), static_cast<std::size_t>(NoteCount));
    for (float error : errors) EXPECT_NEAR(error, 0, 0.05);
    EXPECT_FALSE(CanvasLookup::Showing("panel_timing_offer")) << "nothing left to offer";
}

}  // namespace
