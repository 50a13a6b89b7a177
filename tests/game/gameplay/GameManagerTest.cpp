/*
 * Checks the scoreboard's arithmetic together with what the scene shows of it: combo bonus, stars
 * and progress bar, life, and the camera's field of view. A scene is built in an engine and
 * stepped once; a test then sets values on the scoreboard and reads them back from its getters and
 * from the scene's objects. The star cases each build their own scene, so stars don't carry over.
 * The geometry checks call static functions and need no scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/gameplay/GameManager.h"
#include "game/player/PlayerLocalData.h"
#include "tests/game/gameplay/ScoreboardScene.h"

namespace {

// A game scene with the scoreboard and the objects it shows its values on.
class GameScene {
public:
    GameScene() {
        board = &AddScoreboard(engine);
        engine.Step(0);  // scene start
    }

    engine::Engine engine;
    GameManager* board = nullptr;
};

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        board.outOfLife = [this] { ++outOfLifeSteps; };
    }

    GameScene scene;
    // Bound after the scene is constructed, so the scene must stay declared above it.
    GameManager& board = *scene.board;
    int outOfLifeSteps = 0;
};

TEST_F(GameManagerTest, StartsFromTheInitialValues) {
    EXPECT_EQ(GameManager::instance, &board);
    EXPECT_EQ(board.Hp(), PlayerLocalData::Hp());
    EXPECT_EQ(board.DiffTimes(), 1);
    EXPECT_EQ(board.NoteCount(), 0);
    EXPECT_EQ(board.Score(), 0);
    EXPECT_EQ(board.starGetCount(), 0);
    EXPECT_EQ(board.starGetList(), (std::vector<float>{0.4f, 0.6f, 0.95f}));
    EXPECT_FALSE(board.isReviveCount);
}

TEST_F(GameManagerTest, SceneStartFitsTheCamerasAndShowsTheLife) {
    // The screen is the 1080 x 1920 portrait layout (the window letterboxes it): 16:9.
    for (const char* camera : {"Main Camera", "BG Camera", "Particle Camera"}) {
        EXPECT_NEAR(FieldOfView(scene.engine, camera), 60.0f, 1e-3f) << camera;
    }
    EXPECT_EQ(LifeText(scene.engine), std::to_string(board.Hp()));
}

// Here a new longest combo is worth 150. Falling to 0 and climbing back through 4 and 5 adds
// nothing, since the longest is still 5; 6 passes it and takes 750 to 900.
TEST_F(GameManagerTest, ANewLongestComboAddsTheBonusOnlyAboveMaxCombo) {
    board.DiffTimes(10);
    board.NoteCount(100);
    struct Step {
        int combo;
        int score;  // after the step
        int maxCombo;
    };
    for (const Step& s : {Step{1, 150, 1}, Step{2, 300, 2}, Step{3, 450, 3}, Step{4, 600, 4}, Step{5, 750, 5},
                          Step{0, 750, 5}, Step{4, 750, 5}, Step{5, 750, 5}, Step{6, 900, 6}}) {
        board.Combo(s.combo);
        EXPECT_EQ(board.Combo(), s.combo);
        EXPECT_EQ(board.Score(), s.score) << "combo " << s.combo;
        EXPECT_EQ(board.MaxCombo(), s.maxCombo) << "combo " << s.combo;
    }
}

// A star needs a score strictly above its threshold, and one change of score gives at most one
// star. Stars are kept when the score falls.
TEST(GameManagerStars, FollowTheThresholdsOnePerScoreChange) {
    struct Change {
        int score;
        int stars;   // after the change
        // Measured with the stars held before the change: 32500 with one star gives (32500 -
        // 26000) / (39000 - 26000) = 0.5, while 26001 earns the first star and still shows its bar
        // full.
        float fill;  // of the progress bar after the change
    };
    struct Case {
        const char* name;
        int noteCount;
        int diffTimes;
        std::vector<Change> changes;
    };
    // 100 notes at difficulty 10: full score 65000, thresholds 26000, 39000, 61750.
    const std::vector<Case> cases{
        {"exactly the threshold earns nothing",
         100,
         10,
         {{13000, 0, 0.5f}, {26000, 0, 1.0f}, {26001, 1, 1.0f}}},
        {"progress then runs towards the next star", 100, 10, {{26001, 1, 1.0f}, {32500, 1, 0.5f}}},
        {"two thresholds passed at once give one star",
         100,
         10,
         {{61751, 1, 1.0f}, {61752, 2, 1.0f}, {61753, 3, 1.0f}, {0, 3, 1.0f}, {70000, 3, 1.0f}}},
        {"no notes: every threshold is 0", 0, 10, {{0, 0, 0.0f}, {1, 1, 1.0f}, {2, 2, 1.0f}, {3, 3, 1.0f}}},
        {"a lower score leaves the bar empty", 100, 10, {{26001, 1, 1.0f}, {100, 1, 0.0f}}},
    };
    for (const Case& c : cases) {
        GameScene scene;
        GameManager& play = *scene.board;
        play.NoteCount(c.noteCount);
        play.DiffTimes(c.diffTimes);
        for (const Change& change : c.changes) {
            play.Score(change.score);
            EXPECT_EQ(play.starGetCount(), change.stars) << c.name << ", score " << change.score;
            EXPECT_FLOAT_EQ(ProgressFill(scene.engine), change.fill) << c.name << ", score " << change.score;
            for (int n = 1; n <= 3; ++n) {
                EXPECT_EQ(StarShown(scene.engine, n), n <= change.stars) << c.name << ", star " << n;
            }
        }
    }
}

TEST_F(GameManagerTest, LifeAtZeroStartsTheOutOfLifeStepOnce) {
    board.Hp(1);
    board.Hp(0);
    EXPECT_EQ(outOfLifeSteps, 1);
    board.Hp(0);
    EXPECT_EQ(outOfLifeSteps, 1);
    // At zero life a further loss is ignored, so the reading stays 0 and the step is not started
    // again.
    board.Hp(-3);
    EXPECT_EQ(board.Hp(), 0);
    EXPECT_EQ(outOfLifeSteps, 1);
    board.Hp(10);  // a revive
    EXPECT_EQ(board.Hp(), 10);
    board.Hp(-1);  // life can also jump below zero
    EXPECT_EQ(board.Hp(), -1);
    EXPECT_EQ(outOfLifeSteps, 2);
}

TEST(GameManagerLife, StartsWithTheChosenSongsLife) {
    // Must be set before the scene is built, which takes its life from here. The setting outlives
    // the scene, hence the 10 at the end.
    PlayerLocalData::Hp(25);
    GameScene scene;
    EXPECT_EQ(scene.board->Hp(), 25);
    EXPECT_EQ(LifeText(scene.engine), "25");
    PlayerLocalData::Hp(10);
}

// From 16:9 to 19:9 the ratio grows by 1/3 and the angle by 9 degrees, a slope of 27; 4:3 lies 4/9
// below 16:9, so 60 - 12 = 48.
TEST(GameManagerGeometry, FieldOfViewFitsTheAspectRatio) {
    EXPECT_NEAR(GameManager::FieldOfView(1080, 1920), 60.0f, 1e-3f);
    EXPECT_NEAR(GameManager::FieldOfView(1080, 2280), 69.0f, 1e-3f);
    // Linear beyond the two fitted ratios: 4:3 gives 48.
    EXPECT_NEAR(GameManager::FieldOfView(1536, 2048), 48.0f, 1e-3f);
}

// The arguments are x1, y1, x2, y2 and the x asked for: through (0, 1) and (2, 5) the slope is 2,
// so x = 3 gives 1 + 2 * 3 = 7.
TEST(GameManagerGeometry, GetEquationYIsTheLineThroughTwoPoints) {
    EXPECT_FLOAT_EQ(GameManager::GetEquationY(0, 1, 2, 5, 3), 7.0f);
    EXPECT_FLOAT_EQ(GameManager::GetEquationY(1, 10, 3, 4, 1), 10.0f);
    EXPECT_NEAR(GameManager::GetEquationY(16.0f / 9, 60, 19.0f / 9, 69, 0), 12.000008f, 1e-4f);
}

}  // namespace
