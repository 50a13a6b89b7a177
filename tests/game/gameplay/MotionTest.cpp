/*
 * Follows notes along their lanes and checks where they are at given track times, how they look,
 * and how much of the lane is shown. LaneRules gives the target position for a time, and Mover
 * brings the note to it at a limited speed, so a fresh note first has to catch up. Tests therefore
 * run past the spawn before comparing positions, and allow half a frame or a frame of travel where
 * a frame cannot fall exactly on the time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PlayFixture.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/LaneKeys.h"

namespace {

using MotionTest = PlayFixture;

TEST(MoverTarget, TheNearFaceReachesTheLineAtTheNotesTime) {
    // The target is the line at -32, plus half the note's length, plus 32 units for each second
    // left: -32 + 0.5 + 16 = -15.5.
    EXPECT_FLOAT_EQ(play::LaneRules().TargetZ(10, 9.5, 1), -15.5f);
    EXPECT_FLOAT_EQ(play::LaneRules().TargetZ(10, 10, 1), -31.5f);
    // For a length of 33 the centre is 16.5 beyond the line, so taking off half the length gives
    // the near face, exactly on the line.
    EXPECT_FLOAT_EQ(play::LaneRules().TargetZ(10, 10, 33) - 33 / 2.0f, -32);
}

TEST_F(MotionTest, ANoteRidesItsTargetAndArrivesOnTime) {
    Play(ChartText(120, 30, {{4000, 1, 1}}));
    // The note spawns 2.5 s before its time, at 1.5 s, so it is on the lane by now.
    RunTo(1.6);
    engine::GameObject* note = First(1);
    ASSERT_NE(note, nullptr);
    RunTo(2.2);  // caught up by now: it rides the target
    // Stopping half a frame before 4 s leaves the track on the frame nearest to the note's time.
    while (Notes().GetTrackTime() < 4 - Frame / 2) {
        EXPECT_FLOAT_EQ(Z(note), play::LaneRules().TargetZ(4, Notes().GetTrackTime(), 1));
        Step();
    }
    EXPECT_NEAR(Notes().GetTrackTime(), 4, Frame / 2 + 1e-9);
    // The note is 1 unit deep, so its near face is 0.5 before its centre. Half a frame at 32 units
    // a second allows an error of about 0.27 units.
    EXPECT_NEAR(Z(note) - 0.5f, Mover::LineZ, play::LaneRules::BaseLaneSpeed * Frame / 2 + 1e-4);
}

TEST_F(MotionTest, TwoNotesOfOneTimeReachTheLineTogether) {
    Play(ChartText(120, 30, {{5000, 1, 1}, {5000, 4, 1}}));
    RunTo(3);
    engine::GameObject* left = First(1);
    engine::GameObject* right = First(4);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Just short of the line, where both are still on their lanes to be compared.
    RunTo(4.98);
    EXPECT_FLOAT_EQ(Z(left), Z(right));
}

TEST_F(MotionTest, AFrameMovesANoteAtMostItsSpeed) {
    Play(ChartText(120, 30, {{4000, 1, 1}}));
    RunTo(1.5);
    engine::GameObject* note = First(1);
    ASSERT_NE(note, nullptr);
    float before = Z(note);
    Step(0.02);
    // The limit is 33 units a second, so 0.02 s gives 0.66 units. The absolute value accepts a
    // step in either direction.
    EXPECT_NEAR(std::fabs(Z(note) - before), 0.66f, 1e-4) << "the target is far behind the spawn point";
}

TEST_F(MotionTest, MotionDrivesXToZeroAndKeepsY) {
    Play(ChartText(120, 30, {{4000, 1, 1}}));
    while (!First(1)) Step();
    engine::GameObject* note = First(1);
    // Moved aside by hand after the spawn; the next second or so has to undo x and leave y alone.
    note->transform().localPosition.x = 0.3f;
    note->transform().localPosition.y = 1.5f;
    RunTo(2.5);
    EXPECT_FLOAT_EQ(note->transform().localPosition.x, 0);
    EXPECT_FLOAT_EQ(note->transform().localPosition.y, 1.5f);
}

TEST_F(MotionTest, TheTypeSetterSwitchesTheLookOfTapsFlicksAndHeadsOnly) {
    engine::GameObject& note = engine::Instantiate(Notes().obj, Notes().pathList[0], false);
    auto* look = note.GetComponent<NoteObject>();
    auto& mesh = *note.Find("Cube")->GetComponent<engine::MeshRenderer>();
    struct Case {
        int type;
        std::shared_ptr<engine::Material> shown;  // null: the look before stays
    };
    // Types 1 and 4 share the tap look, while 0, 5 and 9 have none of their own. Each of those
    // follows a type that has one, so the look kept is known. The second 2 puts the flick look
    // between 4 and 1, so that 1 has something to change.
    const Case cases[] = {
        {2, look->flickMaterial}, {5, nullptr}, {3, look->holdMaterial}, {0, nullptr}, {4, look->TapMaterial},
        {2, look->flickMaterial}, {9, nullptr}, {1, look->TapMaterial}};
    for (const Case& c : cases) {
        auto before = mesh.material;
        look->NoteType(c.type);
        // The number is stored even when the look stays as it was.
        EXPECT_EQ(look->NoteType(), c.type);
        EXPECT_EQ(mesh.material, c.shown ? c.shown : before) << "type " << c.type;
    }
}

// The scroll speed scales the notes' speed and their spawn lead together: every note spawns
// its lead before its time and still reaches the line exactly on it, and a press is judged by
// the same windows. The first note comes before a 0.5x lead: the track waits for it.
class ScrollSpeedTest : public PlayFixture, public ::testing::WithParamInterface<double> {};

TEST_P(ScrollSpeedTest, EveryNoteSpawnsItsLeadEarlyArrivesOnTimeAndIsJudgedByTheSameWindows) {
    PlayerLocalData::ScrollSpeed(GetParam());
    // One note to a lane, so the front of a lane's list can only be that row's note.
    const std::vector<Row> rows{{3000, 1, 1}, {4200, 2, 1}, {5500, 3, 3, 2}, {6100, 4, 1}};
    Play(ChartText(120, 30, rows));
    const play::LaneRules& lanes = Notes().Lanes();
    ASSERT_FLOAT_EQ(lanes.Speed(), static_cast<float>(GetParam()));
    // At 0.5 the lead is 5000 ms, at 3.0 about 833 ms.
    EXPECT_FLOAT_EQ(lanes.SpawnLeadMs(), 2500 / static_cast<float>(GetParam()));
    std::vector<bool> spawned(rows.size()), arrived(rows.size());
    while (Notes().GetTrackTime() < 6.1 - Frame) {
        Step();
        const double now = Notes().GetTrackTime();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const double arrival = rows[i].time / 1000;
            engine::GameObject* note = First(rows[i].lane);
            // The lane is empty before its note spawns and again after the note has been judged.
            if (!note) continue;
            const Mover& mover = *note->GetComponent<Mover>();
            if (!spawned[i]) {
                spawned[i] = true;
                const double spawn = arrival - lanes.SpawnLeadMs() / 1000;
                EXPECT_GE(now, spawn - 1e-6) << "lane " << rows[i].lane;
                // A spawn can wait for the next frame, so it may be up to one frame late, but it
                // is never early.
                EXPECT_LE(now, spawn + Frame + 1e-6) << "lane " << rows[i].lane;
                EXPECT_FLOAT_EQ(mover.lanes.LaneSpeed(), 32 * static_cast<float>(GetParam()));
            }
            // The last frame before the arrival. ZAt gives the position at the exact time, so no
            // allowance for a frame's travel is needed.
            if (!arrived[i] && now + Frame >= arrival) {
                arrived[i] = true;
                EXPECT_NEAR(mover.ZAt(arrival) - GameScene::NoteDepth / 2, Mover::LineZ, 1e-3)
                    << "lane " << rows[i].lane;
            }
        }
    }
    // Guards against a note that never appeared, which the loop would pass over without a word.
    EXPECT_EQ(std::count(arrived.begin(), arrived.end(), true), 4);
    // 100 ms late is cool at every speed: inside the cool window, outside the perfect one.
    RunTo(6.1 + 0.1);
    // The same 100 ms is 1.6 units past the centre at half speed and 9.6 at triple speed, so the
    // windows must be measured in time, not in distance.
    LaneKeys(input).Press(4);
    Step();
    EXPECT_EQ(Board().Scoreboard().Cool(), 1);
    EXPECT_EQ(Board().Scoreboard().Perfect(), 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ScrollSpeedTest, ::testing::Values(0.5, 3.0));

TEST_F(MotionTest, AHoldIsDrawnOnlyBetweenTheLineAndTheTracksFarEnd) {
    Play(ChartText(120, 30, {{4000, 1, 3, 8}}));  // a body of 132 units, longer than the track
    // The clip follows the body's motion within the frame it moved in.
    const float slack = play::LaneRules::BaseLaneSpeed * Frame + 1e-3f;
    int framesWithBody = 0, framesWithTail = 0;
    // Ends before the hold does, at 8 s, so the body is still passing the line.
    while (Notes().GetTrackTime() < 7.5) {
        Step();
        engine::GameObject* body = Notes().pathList[0]->Find("HoldBody");
        if (!body) continue;
        ++framesWithBody;
        engine::GameObject* look = body->Find("Cube");
        engine::GameObject* tail = body->Find("HoldTail");
        if (look->ActiveSelf()) {
            // The two ends of the drawn box. Which one is nearer is not assumed, hence the min and
            // max below.
            const float a = look->transform().TransformPoint({0, 0, -0.5f}).z;
            const float b = look->transform().TransformPoint({0, 0, 0.5f}).z;
            EXPECT_LE(std::max(a, b), GameScene::TrackEndZ + slack) << Notes().GetTrackTime();
            EXPECT_GE(std::min(a, b), Mover::LineZ - slack) << Notes().GetTrackTime();
        }
        if (tail->ActiveSelf()) {
            ++framesWithTail;
            // The tail may reach one unit further than the body's look.
            EXPECT_LE(tail->transform().TransformPoint({0, 0, 0}).z, GameScene::TrackEndZ + 1 + slack);
        }
    }
    // Without these counts the test would pass if no body or tail had ever been seen.
    EXPECT_GT(framesWithBody, 60);
    EXPECT_GT(framesWithTail, 0) << "the tail comes in once the body's far end is on the track";
}

TEST_F(MotionTest, AParkedNoteStays) {
    Play(ChartText(120, 30, {{3000, 1, 1}}));
    // The spawn is at 0.5 s, so the note has just set off.
    RunTo(0.6);
    engine::GameObject* note = First(1);
    ASSERT_NE(note, nullptr);
    note->GetComponent<Mover>()->isCanMove(false);
    float z = Z(note);
    // In these 0.5 s the target moves on by 16 units, so a note still following it would show a
    // clear change.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FLOAT_EQ(Z(note), z);
}

// The lane cover hides the top of the lanes, as much as the player chose, from the next play.
TEST_F(MotionTest, TheLaneCoverHidesTheChosenShareOfTheLanesTop) {
    struct Case {
        int percent;
        bool shown;
    };
    float half = 0;
    // 50 comes before 25 because its height is the measure for the later one.
    for (const Case& c : {Case{0, false}, Case{50, true}, Case{25, true}}) {
        // Chosen before the load, since the cover takes its size from the setting when a new
        // play's scene is built.
        PlayerLocalData::LaneCover(c.percent);
        engine.LoadScene(GameScene::Name);
        Step();
        Step();
        EXPECT_EQ(Showing("LaneCover", "cover"), c.shown) << c.percent;
        if (!c.shown) continue;
        const engine::UiFrame frame = engine::RectTransform::Of(*Find("LaneCover", "cover")).ScreenFrame();
        const float height = frame.Max().y - frame.Min().y;
        if (c.percent == 50) half = height;
        if (c.percent == 25) {
            // Half the share must give half the height, whatever the screen's size; half a pixel
            // is left for rounding.
            EXPECT_NEAR(height, half / 2, 0.5f);
        }
        EXPECT_GT(height, 100) << c.percent;
    }
}

}  // namespace
