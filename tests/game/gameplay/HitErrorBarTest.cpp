// The hit-error bar of a play: hidden unless switched on; a tick per judged press at its
// error that fades and goes, a miss at the late edge, the arrow over the running average.

#include <gtest/gtest.h>

#include <vector>

#include "PlayFixture.h"
#include "engine/core/Subscription.h"
#include "game/gameplay/GameSceneObjects.h"
#include "game/gameplay/HitErrorBar.h"
#include "game/gameplay/LaneKeys.h"
#include "game/play/Judge.h"

namespace {

class HitErrorBarTest : public PlayFixture {
protected:
    HitErrorBar& Bar() { return *Find("HitErrorBarUI", "HitErrorBar")->GetComponent<HitErrorBar>(); }
    engine::GameObject& Ticks() { return *Find("HitErrorBarUI", "HitErrorBar/ticks"); }
    float X(engine::GameObject& object) { return engine::RectTransform::Of(object).AnchoredPosition().x; }
    // Presses lane 1 at each moment (track seconds), stamped with its own moment.
    void PressAt(const std::vector<double>& moments) {
        // The moments are taken in order, so they must be given in ascending order.
        std::size_t next = 0;
        engine::Subscription hook =
            engine.AddFrameHook(engine::FramePhase::Input, [&](const engine::Time& time) {
                while (next < moments.size() && Notes().GetTrackTime() >= moments[next]) {
                    // A frame reaches the moment a little late. Taking that delay off the time
                    // stamp gives the press its exact moment, so the measured error doesn't depend
                    // on the frame rate.
                    const double late = Notes().GetTrackTime() - moments[next];
                    LaneKeys(input).Press(1, time.unscaledTime - late);
                    LaneKeys(input).Release(1, time.unscaledTime - late + 0.03);
                    ++next;
                }
            });
        while (next < moments.size()) Step();
        // The hook refers to the local counter above, so it must be gone before this function
        // returns.
        hook.Dispose();
    }
};

TEST_F(HitErrorBarTest, IsHiddenUnlessSwitchedOn) {
    EXPECT_FALSE(Showing("HitErrorBarUI", "HitErrorBar"));
    Play(ChartText(120, 30, {{3000, 1, 1}}));
    // A press 20 ms late on the note at 3.0 s, which would leave a tick if the bar were on.
    PressAt({3.02});
    EXPECT_EQ(Bar().TickCount(), 0);
}

// The place is linear in the error, with early presses to the left: the Cool window's edge lies at
// the half width, half of it at half that, and 500 ms is held at the end of the bar.
TEST(HitErrorBarPlace, ErrorsSitAlongTheBarUpToTheCoolWindow) {
    const std::pair<double, float> places[] = {{0, 0},
                                               {-play::Judge::CoolMs, -HitErrorBar::HalfWidth},
                                               {play::Judge::CoolMs / 2, HitErrorBar::HalfWidth / 2},
                                               {500, HitErrorBar::HalfWidth}};
    for (const auto& [error, x] : places) EXPECT_FLOAT_EQ(HitErrorBar::X(error), x) << error;
}

class ShownHitErrorBarTest : public HitErrorBarTest {
protected:
    // The setting comes first and the scene is loaded again after it, so that the scene opens with
    // the bar on.
    ShownHitErrorBarTest() {
        PlayerLocalData::HitErrorBar(1);
        engine.LoadScene(GameScene::Name);
        Step();
        Step();
    }
};

// The presses are 30 ms early, 30 ms late and 40 ms late, so the average is (-30 + 30 + 40) / 3 =
// 13.3 ms. The fourth note, at 6.0 s, is left unpressed to give the miss.
TEST_F(ShownHitErrorBarTest, ATickPerJudgementFadesAndGoesAndTheArrowFollowsTheAverage) {
    ASSERT_TRUE(Showing("HitErrorBarUI", "HitErrorBar"));
    EXPECT_FALSE(Showing("HitErrorBarUI", "HitErrorBar/arrow_average")) << "no press yet";
    Play(ChartText(120, 30, {{3000, 1, 1}, {3500, 1, 1}, {4000, 1, 1}, {6000, 1, 1}}));
    PressAt({2.97, 3.53, 4.04});
    ASSERT_EQ(Bar().TickCount(), 3);
    ASSERT_EQ(Ticks().ChildCount(), 3u);
    EXPECT_NEAR(X(*Ticks().Child(0)), HitErrorBar::X(-30), 0.05);
    EXPECT_NEAR(X(*Ticks().Child(2)), HitErrorBar::X(40), 0.05);
    EXPECT_NEAR(Bar().AverageMs(), 40 / 3.0, 0.01);
    ASSERT_TRUE(Showing("HitErrorBarUI", "HitErrorBar/arrow_average"));
    EXPECT_NEAR(X(*Find("HitErrorBarUI", "HitErrorBar/arrow_average")), HitErrorBar::X(40 / 3.0), 0.05);

    // Taken right after the last press, at about 4.04 s, as the measure for the same tick some 1.5
    // s later.
    const float fresh = Ticks().Child(2)->GetComponent<engine::Image>()->color.a;
    RunTo(5.5);
    EXPECT_LT(Ticks().Child(2)->GetComponent<engine::Image>()->color.a, fresh) << "fading";
    RunTo(7.1);  // the presses' ticks are older than their fade; the last note passed unhit at 6.11
    Step();
    ASSERT_EQ(Bar().TickCount(), 1);
    ASSERT_EQ(Ticks().ChildCount(), 1u);
    // With the older ticks gone the miss is now the first child.
    EXPECT_NEAR(X(*Ticks().Child(0)), HitErrorBar::HalfWidth, 0.05) << "a miss sits at the late edge";
    EXPECT_NEAR(Bar().AverageMs(), 40 / 3.0, 0.01) << "a miss is no press";
}

}  // namespace
