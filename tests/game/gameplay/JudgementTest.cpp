/*
 * Plays short charts through the real scene, frame by frame, and compares the board, the life bar,
 * the combo text and the note pools with the judgement expected for taps, flicks and holds. A
 * typical test hands a chart to Play, moves the track on with RunTo or PressOnTime, and then reads
 * the results. Expectations hang on track time: a note is at the centre of the judging volume at
 * its own time, and one left alone turns into a miss once it has left the volume. Tests that need
 * another starting life or fresh counts load the scene again before Play.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/ButtonManager.h"
#include "game/gameplay/Judgement.h"
#include "game/gameplay/LaneKeys.h"

namespace {

using JudgementTest = PlayFixture;

// The window reaches a third of the depth to either side of the centre. Offset 1 with nudge 0 lies
// exactly on its edge and is perfect; 0.01 units further out it is not.
struct TapCase {
    float offset;  // note centre minus volume centre, in thirds of the depth
    float nudge;   // extra units
    bool perfect;
};

class TapRuleTest : public PlayFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapRuleTest, PerfectWithinAThirdOfTheDepthBoundsIncluded) {
    engine::GameObject* volume = Notes().pathList[0]->Find("collider1");
    ASSERT_NE(volume, nullptr);
    // The probe hangs under the same lane as the volume, so its local z is measured along the same
    // axis as the volume's.
    engine::GameObject& note = engine.CreateObject("probe", Notes().pathList[0]);
    float third = GameScene::JudgeDepth / 3;
    note.transform().localPosition.z = GameScene::JudgeCentreZ + GetParam().offset * third + GetParam().nudge;
    EXPECT_EQ(Judgement::IsPerfect(note.transform().localPosition.z, *volume), GetParam().perfect);
}

INSTANTIATE_TEST_SUITE_P(Bounds, TapRuleTest,
                         ::testing::Values(TapCase{0, 0, true}, TapCase{1, 0, true}, TapCase{-1, 0, true},
                                           TapCase{1, 0.01f, false}, TapCase{-1, -0.01f, false}));

TEST_F(JudgementTest, APressExactlyOnTimeIsInTheMiddleOfThePerfectWindow) {
    // A note centre sits on the volume centre exactly at its time.
    EXPECT_FLOAT_EQ(play::LaneRules().TargetZ(7, 7, 1), GameScene::JudgeCentreZ);
    Play(ChartText(120, 30, {{4000, 2, 1}}));
    while (!First(2)) Step();
    engine::GameObject* note = First(2);
    PressOnTime(2);
    EXPECT_EQ(Board().Perfect(), 1);
    // 500 for the perfect and 15 * 20 = 300 for raising the longest combo from 0 to 1 make 800.
    EXPECT_EQ(Board().Score(), 500 + 15 * 20) << "perfect, and a new longest combo on a hard chart";
    // Parked far away, its exit from the volume only clears isTouch.
    EXPECT_EQ(note->transform().localPosition, (engine::Vec3{0, 0.2f, 40}));
    EXPECT_FALSE(note->GetComponent<Mover>()->isTouch);
    EXPECT_FALSE(note->GetComponent<Mover>()->isCanMove());
    // Lanes count from 1 and pools from 0, so a note of lane 2 is parked in pool 1.
    EXPECT_EQ(Notes().notePool[1].front(), note);
    EXPECT_EQ(Board().Miss(), 0);
    EXPECT_EQ(Board().Combo(), 1);
}

TEST_F(JudgementTest, ALatePressInsideTheVolumeIsCool) {
    Play(ChartText(120, 30, {{4000, 2, 1}}));
    // Past the perfect window (d/96 s after the time) but still overlapping.
    RunTo(4 + GameScene::JudgeDepth / 96 + 0.02);
    // The note must still overlap the volume, or the press below would have nothing to judge.
    // Notes travel 32 units a second, so the perfect edge, a third of the depth past the centre,
    // is passed depth / 96 s after the note's time.
    ASSERT_TRUE(First(2) && First(2)->GetComponent<Mover>()->isTouch);
    LaneKeys(input).Press(2);
    EXPECT_EQ(Board().Cool(), 1);
    EXPECT_EQ(Board().Perfect(), 0);
}

TEST_F(JudgementTest, AMissCostsLifeShowsItAndVibrates) {
    Play(ChartText(120, 30, {{3000, 1, 1}}));
    // Taken before the miss, because the bar is checked below by how far it moves from here.
    float y = Find("ScaleUI", "life/life_shader1")->GetComponent<LifeShader>()->Offset().y;
    RunTo(3.5);
    EXPECT_EQ(Board().Miss(), 1);
    EXPECT_EQ(Board().Hp(), 9);
    EXPECT_EQ(device->vibrations, 1);
    EXPECT_FLOAT_EQ(Find("ScaleUI", "life/life_shader1")->GetComponent<LifeShader>()->Offset().y,
                    y + LifeShader::StepPerMiss);
    EXPECT_EQ(Find("ScaleUI", "life/lifeText")->GetComponent<engine::Text>()->text, "9");
    EXPECT_EQ(Notes().notePool[0].size(), 1u) << "a missed head is parked for reuse";
}

class LifeBarTest : public PlayFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LifeBarTest, TheBarEmptiesInStepsOfTheStartingLife) {
    const int life = GetParam();
    PlayerLocalData::Hp(life);
    // The fixture has already built a scene with 10 lives, so the scene is loaded again to start
    // with the new number. The two frames build it and start its components.
    engine.LoadScene(GameScene::Name);
    Step();
    Step();
    Board().outOfLife = nullptr;
    std::vector<Row> rows;
    // One note fewer than there are lives, 250 ms apart over the lanes in turn, so missing them
    // all leaves one life. A life of 6 gives five notes, from 3.0 s to 4.0 s.
    for (int i = 0; i < life - 1; ++i) rows.push_back({3000.0f + 250 * i, 1 + i % 4, 1});
    Play(ChartText(120, 60, rows));
    auto* bar = Find("ScaleUI", "life/life_shader1")->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
    // The last note comes at 3.0 + 0.25 * (life - 2) s, and 0.2 s more lets it leave the volume.
    // With 6 lives that is 4.2 s, and the bar then shows 1/6.
    RunTo(3.0 + 0.25 * (life - 2) + 0.2);
    ASSERT_EQ(Board().Hp(), 1);
    EXPECT_NEAR(bar->fillAmount, 1.0f / static_cast<float>(life), 1e-4) << "one life left shows one share";
}

INSTANTIATE_TEST_SUITE_P(StartingLives, LifeBarTest, ::testing::Values(6, 8, 10, 20));

TEST_F(JudgementTest, AJudgedNoteIsNotDrawnWhileParkedAndIsWhenItComesBack) {
    // The second note spawns 2.5 s before its time, at 3.5 s. By then the first has been judged
    // and parked, so the pool holds an object to reuse.
    Play(ChartText(120, 30, {{3000, 1, 1}, {6000, 1, 1}}));
    PressOnTime(1);
    engine::GameObject* parked = Notes().notePool[0].back();
    EXPECT_FALSE(parked->GetComponentInChildren<engine::MeshRenderer>(true)->Enabled());
    RunTo(3.6);  // the second note, spawned after the first was parked, reuses it
    ASSERT_EQ(First(1), parked);
    EXPECT_TRUE(parked->GetComponentInChildren<engine::MeshRenderer>(true)->Enabled());
}

TEST_F(JudgementTest, ABadlyPlayedChartRunsTheLifeDown) {
    Board().Hp(3);
    // The revive offer is tested on its own: here the play runs on at zero life, as notes
    // still leaving the volumes during the offer do.
    Board().outOfLife = nullptr;
    // The first note is hit to build a combo of 1, and the four after it are missed, 0.5 s apart,
    // the flick in lane 3 among them. With 3 lives that leaves one miss that ends the life and one
    // more at zero.
    Play(ChartText(120, 30, {{3000, 1, 1}, {3500, 2, 1}, {4000, 3, 2}, {4500, 4, 1}, {5000, 1, 1}}));
    PressOnTime(1);
    ASSERT_EQ(Board().Combo(), 1);
    auto* bar = Find("ScaleUI", "life/life_shader1")->GetComponent<LifeShader>();
    auto* lifeText = Find("ScaleUI", "life/lifeText")->GetComponent<engine::Text>();
    auto* combo = engine::Find("combo")->GetComponent<engine::Text>();
    auto* sprite = engine::Find("image")->GetComponent<engine::Image>();
    auto* blood = engine::Find("bloodImage")->GetComponent<engine::Image>();
    // One row for each miss, in play order; the time is 0.15 s after the missed note's own time.
    struct AfterMiss {
        double time;  // track time just after the note has left the volume
        int hp;
        int barSteps;  // moves of the life bar so far
        const char* lifeText;
    };
    // The miss that takes life from 1 to 0 leaves the bar; at 0 life stays 0.
    const AfterMiss misses[] = {{3.65, 2, 1, "2"}, {4.15, 1, 2, "1"}, {4.65, 0, 2, "0"}, {5.15, 0, 2, "0"}};
    int count = 0;
    for (const AfterMiss& after : misses) {
        RunTo(after.time);
        ++count;
        SCOPED_TRACE(count);
        EXPECT_EQ(Board().Miss(), count);
        EXPECT_EQ(Board().Combo(), 0);
        EXPECT_EQ(Board().MaxCombo(), 1);
        EXPECT_EQ(Board().Hp(), after.hp);
        EXPECT_FLOAT_EQ(bar->Offset().y,
                        LifeShader::Full + static_cast<float>(after.barSteps) * LifeShader::StepPerMiss);
        EXPECT_EQ(lifeText->text, after.lifeText);
        EXPECT_EQ(combo->text, "1") << "a miss fades the combo but keeps its number";
        EXPECT_EQ(device->vibrations, count);
        // The sprite and the red flash are shown opaque, then fade out over 1 s.
        EXPECT_GT(sprite->color.a, 0.8f);
        EXPECT_GT(blood->color.a, 0.8f);
    }
    // Reaching zero life ends the play through outOfLife, which was cleared above.
    EXPECT_TRUE(Notes().getIsPlay()) << "without its out-of-life step the play runs on";
    // The last miss falls before 5.15 s, so its fade of 1 s is over by 6.15 s.
    RunTo(6.3);
    EXPECT_FLOAT_EQ(sprite->color.a, 0);
    EXPECT_FLOAT_EQ(blood->color.a, 0);
    EXPECT_FLOAT_EQ(combo->color.a, 0);
    EXPECT_EQ(Board().Score(), 500 + 15 * 20) << "misses score nothing";
}

TEST_F(JudgementTest, NoVibrationWhenShakeIsOff) {
    // Set while the scene is already running, so the choice has to count without loading the scene
    // again.
    PlayerLocalData::PlayerShake(0);
    Play(ChartText(120, 30, {{3000, 1, 1}}));
    RunTo(3.5);
    EXPECT_EQ(Board().Miss(), 1);
    EXPECT_EQ(device->vibrations, 0);
}

TEST_F(JudgementTest, AnUntouchedHoldCostsTwoLives) {
    // Two beats at 120 bpm make a hold of 1 s, from 3.0 s to 4.0 s. Its head and its body are
    // judged apart, hence two misses.
    Play(ChartText(120, 30, {{3000, 1, 3, 2}}));
    RunTo(5.5);
    EXPECT_EQ(Board().Miss(), 2);
    EXPECT_EQ(Board().Hp(), 8);
    EXPECT_EQ(device->vibrations, 2) << "the body's miss vibrates too";
    EXPECT_EQ(Notes().pathList[0]->Find("HoldBody"), nullptr) << "the judged body is gone";
}

TEST_F(JudgementTest, AHoldHeldThroughCompletesWithoutAPerfectCount) {
    Play(ChartText(120, 30, {{3000, 1, 3, 2}}));
    PressOnTime(1);
    ASSERT_EQ(Board().Perfect(), 1);
    ASSERT_TRUE(ButtonManager::OfLane(1)->IsNoteCheck());
    // The body of this 1 s hold is 33 units long and moves at 32 units a second, so it needs 33/32
    // s to pass the line. The check is at about 4.23 s.
    RunTo(3 + 33.0 / 32 + 0.2);  // the body's far end is past the volume
    EXPECT_FALSE(ButtonManager::OfLane(1)->IsNoteCheck()) << "completion ends the ticks";
    EXPECT_EQ(Board().Perfect(), 1);
    EXPECT_EQ(Board().Combo(), 2);
    EXPECT_EQ(Board().Miss(), 0);
    int ticks = ButtonManager::longPressCount();
    int combos = 2 * 15 * 20;
    // The perfect head and the completion give 500 each, a tick 50, and the two new longest combos
    // 300 each. Completion raises the combo but not the perfect count.
    EXPECT_EQ(Board().Score(), 500 + 500 + 50 * ticks + combos);
}

struct HoldRelease {
    // A negative value is a release after the end: -100 lets go 100 ms late, which still
    // completes.
    double beforeEndMs;  // the release, this long before the hold's end
    bool completes;
};

class HoldReleaseTest : public PlayFixture, public ::testing::WithParamInterface<HoldRelease> {};

TEST_P(HoldReleaseTest, AReleaseWithinThePerfectWindowOfTheEndCompletesTheHold) {
    for (float beats : {2.0f, 8.0f}) {  // a 1 s and a 4 s hold at 120 bpm
        SCOPED_TRACE(beats);
        PlayerLocalData::songID("test01");
        // A scene loaded anew for each length keeps the first pass's combo and misses out of the
        // second.
        engine.LoadScene(GameScene::Name);
        Step();
        Step();
        Play(ChartText(120, 30, {{3000, 1, 3, beats}}));
        PressOnTime(1);
        const double release = 3 + beats * 0.5 - GetParam().beforeEndMs / 1000;
        // Stops about a frame early, so that the hook is in place when the track crosses the
        // release time.
        RunTo(release - Frame);
        engine::Subscription hook =
            engine.AddFrameHook(engine::FramePhase::Input, [&](const engine::Time& time) {
                // A frame seldom falls exactly on the release time, so the event is dated back by
                // the overshoot: noticed at 3.96 s for a release at 3.95 s, it is stamped 0.01 s
                // before the frame's time. The pointer check lets the release go out once.
                const double late = Notes().GetTrackTime() - release;
                if (late >= 0 && ButtonManager::OfLane(1)->IsPointDown())
                    LaneKeys(input).Release(1, time.unscaledTime - late);
            });
        RunTo(3 + beats * 0.5 + 0.3);
        // The hook holds this pass's release time by reference, so it ends before the pass does.
        hook.Dispose();
        EXPECT_EQ(Board().Miss(), GetParam().completes ? 0 : 1);
        EXPECT_EQ(Board().Combo(), GetParam().completes ? 2 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Releases, HoldReleaseTest,
                         ::testing::Values(HoldRelease{0, true}, HoldRelease{50, true},
                                           HoldRelease{-100, true}, HoldRelease{80, false}));

TEST_F(JudgementTest, ReleasingEarlyTurnsTheBodyIntoAMiss) {
    Play(ChartText(120, 30, {{3000, 1, 3, 2}}));
    PressOnTime(1);
    RunTo(3.4);
    LaneKeys(input).Release(1);
    RunTo(3 + 33.0 / 32 + 0.2);
    // The head was hit, so only the body counts as a miss; let go about 0.6 s before the end, it
    // is far outside the window. The miss also clears the combo that the head began.
    EXPECT_EQ(Board().Miss(), 1);
    EXPECT_EQ(Board().Combo(), 0);
}

}  // namespace
