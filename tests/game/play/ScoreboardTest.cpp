/*
 * Drives a Scoreboard through presses, flicks, holds and misses, and checks the points, combo,
 * stars, life and final record that come out. HardBoard gives most tests a board set up with a
 * multiplier, a note count and star thresholds; the star and life tests also connect to the
 * board's signals and collect what is sent, so they check how often a signal fires and not just
 * the end state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/play/Scoreboard.h"

namespace {

using play::Grade;
using play::Scoreboard;

// With the hard multiplier of 20, a note is worth 500 points plus a combo bonus of 15 x 20 = 300,
// so 100 notes give the full score of 80000 that the star thresholds are measured against.
Scoreboard HardBoard(int notes) {
    Scoreboard board;
    board.DiffTimes(Scoreboard::DifficultyMultiplier("hard"));
    board.NoteCount(notes);
    board.Thresholds({std::begin(Scoreboard::StarThresholds), std::end(Scoreboard::StarThresholds)});
    return board;
}

TEST(Scoreboard, ThePointsTable) {
    struct Case {
        const char* what;
        // The lambdas below capture nothing, so they convert to plain function pointers.
        void (*play)(Scoreboard&);
        int score;  // on a fresh hard board: the points plus a new longest combo's 15 x 20
        int perfect, cool, combo;
    };
    const Case cases[] = {
        {"perfect press", [](Scoreboard& b) { b.Hit(Grade::Perfect, 1); }, 500 + 300, 1, 0, 1},
        {"cool press", [](Scoreboard& b) { b.Hit(Grade::Cool, 80); }, 300 + 300, 0, 1, 1},
        {"flick", [](Scoreboard& b) { b.Flicked(-5); }, 500 + 300, 1, 0, 1},
        {"completed hold", [](Scoreboard& b) { b.HoldCompleted(); }, 500 + 300, 0, 0, 1},
        {"hold tick", [](Scoreboard& b) { b.HoldTick(); }, 50, 0, 0, 0},
        {"miss", [](Scoreboard& b) { b.Missed(); }, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A new board for each case keeps the first hit a new longest combo, which the expected
        // bonus of 300 depends on.
        Scoreboard board = HardBoard(100);
        c.play(board);
        EXPECT_EQ(board.Score(), c.score) << c.what;
        EXPECT_EQ(board.Perfect(), c.perfect) << c.what;
        EXPECT_EQ(board.Cool(), c.cool) << c.what;
        EXPECT_EQ(board.Combo(), c.combo) << c.what;
    }
}

// Names match by exact case, and an unknown or empty name falls back to the multiplier of easy,
// 10.
TEST(Scoreboard, TheDifficultyMultipliers) {
    const std::pair<const char*, int> cases[] = {{"easy", 10}, {"normal", 15}, {"hard", 20},
                                                 {"Hard", 10}, {"Insane", 10}, {"", 10}};
    for (const auto& [name, multiplier] : cases)
        EXPECT_EQ(Scoreboard::DifficultyMultiplier(name), multiplier);
}

TEST(Scoreboard, TheComboBonusComesOnlyWithANewLongestCombo) {
    Scoreboard board = HardBoard(100);
    // The first three hits earn 800 each. After the miss the combo climbs 1, 2, 3 without passing
    // the old best of 3, so those hits add only 500; the fourth makes 4 and earns 800 again, from
    // 3900 to 4700.
    const int hits[] = {1, 1, 1, 0, 1, 1, 1, 1};  // 1 a perfect press, 0 a miss
    const int scores[] = {800, 1600, 2400, 2400, 2900, 3400, 3900, 4700};
    const int maxCombos[] = {1, 2, 3, 3, 3, 3, 3, 4};
    for (std::size_t i = 0; i < std::size(hits); ++i) {
        if (hits[i])
            board.Hit(Grade::Perfect, 0);
        else
            board.Missed();
        EXPECT_EQ(board.Score(), scores[i]) << i;
        EXPECT_EQ(board.MaxCombo(), maxCombos[i]) << i;
    }
}

TEST(Scoreboard, StarsComeOnePerChangePastEachThreshold) {
    // 100 hard notes: full score 80000, thresholds 32000, 48000, 76000.
    struct Change {
        int score;
        int stars;
        float progress;
    };
    // A star needs a score strictly above its threshold. Progress runs between neighbouring
    // thresholds: 40000 is (40000 - 32000) / (48000 - 32000) = 0.5. The jump to 76001 passes two
    // thresholds but gives one star, and the next change gives the other. Falling back to 0 takes
    // no star away.
    const std::vector<Change> changes{{16000, 0, 0.5f}, {32000, 0, 1.0f}, {32001, 1, 1.0f}, {40000, 1, 0.5f},
                                      {76001, 2, 1.0f}, {76002, 3, 1.0f}, {0, 3, 1.0f}};
    Scoreboard board = HardBoard(100);
    std::vector<int> earned;
    board.starEarned.Connect([&earned](int stars) { earned.push_back(stars); });
    for (const Change& change : changes) {
        board.Score(change.score);
        EXPECT_EQ(board.Stars(), change.stars) << change.score;
        EXPECT_FLOAT_EQ(board.StarProgress(), change.progress) << change.score;
    }
    EXPECT_EQ(earned, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(board.FullScore(), 80000);
}

TEST(Scoreboard, NoStarWithoutThresholds) {
    Scoreboard board;
    board.Score(1000000);
    EXPECT_EQ(board.Stars(), 0);
}

TEST(Scoreboard, LifeRunsOutOnceAndARevivedPlayCanRunOutAgain) {
    Scoreboard board(2);
    int outs = 0;
    std::vector<int> lives;
    board.outOfLife.Connect([&outs] { ++outs; });
    board.lifeChanged.Connect([&lives](int life) { lives.push_back(life); });
    board.Missed();
    board.Missed();
    board.Missed();  // at zero, life stays zero
    EXPECT_EQ(board.Life(), 0);
    EXPECT_EQ(outs, 1);
    board.Life(10);  // a revive
    // Going from 10 to below zero counts as running out again, and the value is kept as given, not
    // raised to 0.
    board.Life(-1);
    EXPECT_EQ(outs, 2);
    // The third miss found life already at zero and sent no signal, yet it still counts as a miss
    // below.
    EXPECT_EQ(lives, (std::vector<int>{1, 0, 10, -1}));
    EXPECT_EQ(board.Miss(), 3);
}

TEST(Scoreboard, TheRecordOfAPlay) {
    Scoreboard board = HardBoard(4);
    board.Hit(Grade::Perfect, 10);
    board.Hit(Grade::Cool, -70);
    board.Flicked(30);
    board.HoldTick();
    play::PlayRecord completed = board.Record(true);
    EXPECT_EQ(completed.perfect, 2);
    EXPECT_EQ(completed.cool, 1);
    EXPECT_EQ(completed.holdTicks, 1);
    EXPECT_TRUE(completed.fullCombo);
    // The errors 10, -70 and 30 average -10. Their distances from it are 20, -60 and 40, so the
    // deviation is the root of 5600 / 3, about 43.2049, dividing by the count and not by one less.
    EXPECT_DOUBLE_EQ(completed.errorMeanMs, -10);
    EXPECT_NEAR(completed.errorStdDevMs, 43.2049, 1e-3);
    EXPECT_EQ(board.HitErrors(), (std::vector<float>{10, -70, 30}));

    board.Missed();
    play::PlayRecord failed = board.Record(false);
    EXPECT_EQ(failed.stars, 0) << "a failed play earns no star";
    EXPECT_FALSE(failed.fullCombo);
    EXPECT_EQ(failed.combo, 0);
    EXPECT_EQ(failed.maxCombo, 3);
    EXPECT_EQ(Scoreboard().Record(true).errorMeanMs, 0) << "no presses, no error";
}

}  // namespace
