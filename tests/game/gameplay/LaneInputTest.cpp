/*
 * Feeds lane presses, drags and raw keys to the running scene and checks which note answers, if
 * any, and what the lanes show. Input enters at three levels: LaneKeys works a lane's bound key,
 * the router takes plain keys and screen positions, and direct calls on ButtonManager give exact
 * pixel distances. Most expectations depend on where the note is, so the track is first run to a
 * chosen time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PlayFixture.h"
#include "engine/render/Camera.h"
#include "game/gameplay/LaneKeys.h"

namespace {

using LaneInputTest = PlayFixture;

TEST_F(LaneInputTest, APressShortOfTheLineDoesNothing) {
    Play(ChartText(120, 30, {{4000, 3, 1}}));
    // Half a second early at 32 units a second, the note is still 16 units short of the line.
    RunTo(3.5);
    ASSERT_NE(First(3), nullptr);
    LaneKeys(input).Press(3);
    EXPECT_EQ(Board().Score(), 0);
    EXPECT_EQ(Board().Perfect() + Board().Cool() + Board().Miss(), 0);
    EXPECT_NE(First(3), nullptr);
    EXPECT_TRUE(Showing("lane3", "tapEffect")) << "the key still lights its lane";
}

TEST_F(LaneInputTest, APressOnAFlickDoesNothing) {
    Play(ChartText(120, 30, {{4000, 1, 2}, {4000, 1, 1}}));
    RunTo(4);
    LaneKeys(input).Press(1);
    EXPECT_EQ(Board().Score(), 0);
    // The press neither hits the flick nor passes over it to the tap of the same time.
    EXPECT_EQ(Notes().getNoteList()[0].size(), 2u);
}

struct DragCase {
    // The upward distance from the start of the drag. The limit is strict: 20 does nothing and 21
    // hits.
    float pixels;
    bool hit;
};

class FlickDistanceTest : public PlayFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(FlickDistanceTest, AFlickNeedsMoreThanTwentyPixels) {
    Play(ChartText(120, 30, {{4000, 4, 2}}));
    RunTo(4);
    ButtonManager* key = ButtonManager::OfLane(4);
    engine::PointerEvent event;
    event.position = {900, 100};
    // The drag's start sets the origin that OnDrag measures from, so it must come first. Calling
    // the key directly keeps the distance exact.
    key->OnBeginDrag(event);
    event.position.y += GetParam().pixels;
    key->OnDrag(event);
    EXPECT_EQ(Board().Perfect(), GetParam().hit ? 1 : 0);
    EXPECT_EQ(First(4) == nullptr, GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(Pixels, FlickDistanceTest,
                         ::testing::Values(DragCase{20, false}, DragCase{21, true}));

TEST_F(LaneInputTest, AnEarlyDragUsesUpItsDistance) {
    Play(ChartText(120, 30, {{4000, 4, 2}}));
    RunTo(3);
    ButtonManager* key = ButtonManager::OfLane(4);
    engine::PointerEvent event;
    event.position = {900, 100};
    key->OnBeginDrag(event);
    event.position.y += 25;
    // This drag of 25 pixels is long enough but too early, and it moves the origin from 100 to
    // 125.
    key->OnDrag(event);  // the flick is not at the line: origin reset, nothing hit
    RunTo(4);
    event.position.y += 15;
    // Now at 140, the finger is 40 pixels from its start but only 15 from the new origin, so there
    // is no hit. At 150 it is 25 away and hits.
    key->OnDrag(event);
    EXPECT_EQ(Board().Perfect(), 0);
    event.position.y += 10;
    key->OnDrag(event);
    EXPECT_EQ(Board().Perfect(), 1);
}

TEST_F(LaneInputTest, ADesktopFlickKeyHitsAFlick) {
    Play(ChartText(120, 30, {{4000, 2, 2}}));
    RunTo(4);
    LaneKeys(input).Flick(2);
    EXPECT_EQ(Board().Perfect(), 1);
    EXPECT_EQ(Board().Score(), 500 + 15 * 20);
}

TEST_F(LaneInputTest, AHeldHoldTicksEveryTickOfPlayTimeFromItsHit) {
    // Four beats at 120 bpm last 2 s, so the whole test stays inside the hold, and ticks can stop
    // only because of the release.
    Play(ChartText(120, 30, {{3000, 1, 3, 4}}));
    PressOnTime(1);  // the hit and the frame after it
    EXPECT_EQ(ButtonManager::longPressCount(), 1) << "the first tick comes with the hit";
    // The press is the latest recorded input, and its time is the zero point of the ticks,
    // whichever frame handled it.
    const double hit = Notes().Session()->Inputs().back().event.time;
    const int score = Board().Score();
    RunTo(hit + 1.1);
    // At the hit, then 0.2, 0.4, ... 1.0 s after it, whatever the frames.
    EXPECT_EQ(ButtonManager::longPressCount(), 6);
    // The first tick was already in the score read above, so five of the six are new: 250 points.
    EXPECT_EQ(Board().Score() - score, 5 * 50);
    LaneKeys(input).Release(1);
    RunTo(hit + 1.5);
    // Without the release, ticks would have followed 1.2 s and 1.4 s after the hit.
    EXPECT_EQ(ButtonManager::longPressCount(), 6) << "a hold let go ticks no more";
}

TEST_F(LaneInputTest, TheLineGlowsUntilTheLastFingerLifts) {
    Play(ChartText(120, 30, {}));
    LaneKeys(input).Press(1);
    LaneKeys(input).Press(2);
    EXPECT_TRUE(Showing("Background", "line_effect"));
    LaneKeys(input).Release(1);
    // Two fingers are down, so lifting one leaves the count at 1 and the glow on.
    EXPECT_TRUE(Showing("Background", "line_effect"));
    LaneKeys(input).Release(2);
    EXPECT_FALSE(Showing("Background", "line_effect"));
    EXPECT_EQ(ButtonManager::touchCount, 0);
}

TEST_F(LaneInputTest, PressingAgainDoesNotResumeAHold) {
    Play(ChartText(120, 30, {{3000, 1, 3, 4}}));
    PressOnTime(1);
    LaneKeys(input).Release(1);
    // A frame between the release and the new press keeps them apart as two separate touches.
    Step();
    LaneKeys(input).Press(1);
    EXPECT_FALSE(ButtonManager::OfLane(1)->IsNoteCheck());
}

}  // namespace

namespace {

TEST_F(LaneInputTest, APointerAtTheCentreOfEachDrawnPadPressesItsLane) {
    Play(ChartText(120, 30, {}));
    const auto* camera = engine::Find("Main Camera")->GetComponent<engine::Camera>();
    for (int lane = 1; lane <= 4; ++lane) {
        SCOPED_TRACE(lane);
        const engine::GameObject* pad = engine::Find("path" + std::to_string(lane) + "/4key");
        // The pad's drawn centre is projected to the screen and pressed there, which ties the
        // picture to the touch area: if the two drifted apart, another lane or none would answer.
        const engine::Vec3 centre = camera->WorldToScreenPoint(pad->transform().TransformPoint({0, 0, 0}));
        ASSERT_GT(centre.x, 0);
        ASSERT_LT(centre.x, 1080) << "the pad is on the screen";
        input.PointerDown(TapPointer, {centre.x, centre.y});
        for (int other = 1; other <= 4; ++other)
            EXPECT_EQ(ButtonManager::OfLane(other)->IsPointDown(), other == lane) << other;
        // Lifted before the next lane, or this lane would still count as down in the next pass.
        input.PointerUp(TapPointer, {centre.x, centre.y});
    }
}

TEST_F(LaneInputTest, AReboundKeyPlaysItsLaneWhoseKeyPadShowsIt) {
    LaneKeys::Assign(LaneKeys::Role::Hold, 2, "Space", &input);
    LaneKeys::Assign(LaneKeys::Role::Flick, 2, "F", &input);  // the old hold key, swapped to a flick
    // The key pads are read one frame after the rebinding.
    Step();
    EXPECT_EQ(Find("Keys", "key2/text_key")->GetComponent<engine::Text>()->text, "Space");
    EXPECT_EQ(Find("Keys", "key2/text_flick")->GetComponent<engine::Text>()->text, "flick F");
    Play(ChartText(120, 30, {{3000, 2, 1}, {4000, 2, 2}}));
    while (!First(2)) Step();
    engine::GameObject* tap = First(2);
    while (Z(tap) - GameScene::JudgeCentreZ > play::LaneRules::BaseLaneSpeed * Frame / 2) Step();
    // Sent as a plain key through the router, so the rebound table itself has to find the lane.
    input.KeyDown("Space");
    Step();
    input.KeyUp("Space");
    EXPECT_EQ(Board().Scoreboard().Perfect(), 1);
    RunTo(4.0);
    input.KeyDown("F");  // the flick now
    Step();
    input.KeyUp("F");
    RunTo(4.5);
    EXPECT_EQ(Board().Scoreboard().Perfect(), 2);
    EXPECT_EQ(Board().Scoreboard().Miss(), 0);
    // The table is static and outlives the scene, so the defaults are put back for the tests that
    // follow.
    LaneKeys::ResetToDefaults();
}

}  // namespace
