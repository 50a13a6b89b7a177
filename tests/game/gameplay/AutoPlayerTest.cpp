/*
 * Plays whole charts with the autoplayer and checks the scoreboard's totals. The fixture supplies
 * the engine, board, notes and input; the autoplayer acts on that same input, once per frame in
 * the input phase, until the notes report the end. One test mixes the kinds of note at the default
 * frame length, the other uses frames longer than the gaps between notes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PlayFixture.h"
#include "game/gameplay/AutoPlayer.h"

namespace {

class AutoPlayerTest : public PlayFixture {
protected:
    // Frames of `frame` seconds, the machine playing at each one's input step, as in the app.
    void Autoplay(double frame = Frame) {
        // The loop has no frame limit of its own: it ends when checkFlag is set.
        engine::Subscription hook = engine.AddFrameHook(engine::FramePhase::Input,
                                                        [this](const engine::Time&) { autoplayer.Tick(); });
        while (!Notes().checkFlag) Step(frame);
    }
    AutoPlayer autoplayer{input};
};

TEST_F(AutoPlayerTest, PlaysAMixedChartPerfectlyThroughTheKeys) {
    Board().StartCallBack("success");  // the extra-life offer and the start panel are up
    // Nine rows, two of them holds (at 3500 and 6000). Each row gives one Perfect, and each
    // completed hold adds one more to the combo: 9 + 2 = 11.
    Notes().parseJsonData(ChartText(120, 14,
                                    {{3000, 1, 1},
                                     {3000, 4, 2},
                                     {3500, 2, 3, 2},
                                     {3750, 3, 1},
                                     {4000, 3, 2},
                                     {4250, 3, 1},
                                     {6000, 2, 1},
                                     {6000, 1, 4, 1},
                                     {7000, 4, 1}}));
    Autoplay();
    EXPECT_EQ(Board().Perfect(), 9);
    EXPECT_EQ(Board().Cool(), 0);
    EXPECT_EQ(Board().Miss(), 0);
    EXPECT_EQ(Board().MaxCombo(), 11) << "nine heads and two completed holds";
    EXPECT_EQ(Board().starGetCount(), 3);
    EXPECT_GT(ButtonManager::longPressCount(), 0);

    auto figures = nlohmann::json::parse(autoplayer.FiguresJson());
    EXPECT_EQ(figures["perfect"], 9);
    EXPECT_EQ(figures["score"], Board().Score());
    EXPECT_EQ(figures["stars"], 3);
    EXPECT_EQ(figures["holdTicks"], ButtonManager::longPressCount());
}

TEST_F(AutoPlayerTest, LongFramesOfABusyMachineStillGetEveryPressOnTime) {
    Board().StartCallBack("success");
    // Frames of 0.3 s: each lane's second note comes within the frame of its first.
    Notes().parseJsonData(ChartText(120, 14,
                                    {{3000, 1, 1},
                                     {3120, 1, 1},
                                     {3240, 1, 2},
                                     {4000, 2, 1},
                                     {4100, 2, 1},
                                     {5000, 3, 3, 0.25f},
                                     {5200, 3, 1}}));
    // At 120 bpm a beat is 500 ms, so the hold of 0.25 beats at 5000 ends at 5125, before the same
    // lane's note at 5200.
    Autoplay(0.3);
    EXPECT_EQ(Board().Perfect(), 7);
    EXPECT_EQ(Board().Miss(), 0);
}

}  // namespace
