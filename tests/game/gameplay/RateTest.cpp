// A play at a practice rate in the real play scene: the track runs at the rate, the notes
// arrive on their chart times on it and a press is judged by how late it is heard.

#include "PlayFixture.h"
#include "TempFolder.h"
#include "engine/services/DataFolders.h"
#include "game/common/ResourceFiles.h"
#include "game/gameplay/AutoPlayer.h"

namespace {

class RateTest : public PlayFixture, public ::testing::WithParamInterface<double> {
protected:
    // The setting is the next play's: the scene opens again, as a restart does.
    void OpenAtRate(double rate) {
        PlayerLocalData::Rate(rate);
        engine.LoadScene(GameScene::Name);
        Step();
        Step();
    }
};

TEST_P(RateTest, TheTrackRunsAtTheRateEveryNoteArrivesOnItsTimeAndPressesAreJudgedAsHeard) {
    const double rate = GetParam();
    EXPECT_EQ(Notes().Rate(), 1) << "taken when the play was set up";
    OpenAtRate(rate);
    ASSERT_EQ(Notes().Rate(), rate);
    EXPECT_EQ(PlayerLocalData::PlayRate(), rate);
    const std::vector<Row> rows{{3000, 1, 1}, {4200, 2, 1}, {5500, 3, 3, 2}, {6100, 4, 1}};
    Play(ChartText(120, 30, rows));

    const double clockFrom = NoteManager::AudioClockNow();
    const double trackFrom = Notes().GetTrackTime();
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_NEAR(Notes().GetTrackTime() - trackFrom, (NoteManager::AudioClockNow() - clockFrom) * rate, 1e-9);

    std::vector<bool> arrived(rows.size());
    const double frameOnTrack = Frame * rate;
    while (Notes().GetTrackTime() < 6.1 - frameOnTrack) {
        Step();
        const double now = Notes().GetTrackTime();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const double arrival = rows[i].time / 1000;
            engine::GameObject* note = First(rows[i].lane);
            if (!note || arrived[i] || now + frameOnTrack < arrival) continue;
            arrived[i] = true;
            EXPECT_NEAR(note->GetComponent<Mover>()->ZAt(arrival) - GameScene::NoteDepth / 2, Mover::LineZ,
                        1e-3)
                << "lane " << rows[i].lane;
        }
    }
    EXPECT_EQ(std::count(arrived.begin(), arrived.end(), true), 4);
    // 80 ms late to the ear (up to a frame more) is cool at every rate, whatever that is on
    // the track: 60 ms at 0.75x, 120 ms at 1.5x.
    RunTo(6.1 + 0.080 * rate);
    LaneKeys(input).Press(4);
    Step();
    EXPECT_EQ(Board().Scoreboard().Cool(), 1);
    ASSERT_FALSE(Board().hitErrors().empty());
    EXPECT_GE(Board().hitErrors().back(), 80 - 1e-3);
    EXPECT_LE(Board().hitErrors().back(), 80 + 1000 * Frame + 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Rates, RateTest, ::testing::Values(0.75, 1.5));

struct StarsCase {
    double rate;
    int shown;  // stars the play shows as earned
};

// A practice earns no stars: the play's stars stay dark as its score passes them, and so do
// the completion banner's, while the score and its progress go on as at 1x.
class PracticeStarsTest : public PlayFixture, public ::testing::WithParamInterface<StarsCase> {
protected:
    PracticeStarsTest() : shipped(dataFolder.Path(), FOURBEAT_ASSETS) { ResourceFiles::UseFolders(&shipped); }
    ~PracticeStarsTest() override { ResourceFiles::UseFolders(nullptr); }
    int StarsLit() {
        int lit = 0;
        for (int star = 1; star <= 3; ++star) lit += Showing("ScaleUI", "score/star_" + std::to_string(star));
        return lit;
    }
    TempFolder dataFolder;
    engine::DataFolders shipped;
};

TEST_P(PracticeStarsTest, ThePlayAndItsBannerShowOnlyTheStarsItEarns) {
    const StarsCase c = GetParam();
    engine.RegisterScene("ResultScene", [] {});
    PlayerLocalData::Rate(c.rate);
    engine.LoadScene(GameScene::Name);
    Step();
    Step();
    std::vector<Row> rows;
    for (int i = 0; i < 12; ++i) rows.push_back({3000.0f + 250.0f * static_cast<float>(i), 1 + i % 4, 1});
    Play(ChartText(120, 7, rows));
    std::array<std::shared_ptr<engine::Texture>, 3> unearned;
    for (int star = 1; star <= 3; ++star) {
        unearned[star - 1] = Find("animation", "animation_fullcombo/star_" + std::to_string(star))
                                 ->GetComponent<engine::Image>()
                                 ->sprite;
        ASSERT_NE(unearned[star - 1], nullptr) << "the shipped pictures";
    }
    AutoPlayer autoplayer(input);
    int litMost = 0;
    while (!Notes().checkFlag) {
        autoplayer.Tick();
        Step();
        litMost = std::max(litMost, StarsLit());
    }
    ASSERT_EQ(Board().Scoreboard().Perfect(), 12);
    EXPECT_EQ(Board().starGetCount(), 3) << "the play's own figures";
    EXPECT_EQ(Board().scene->scoreProgress->fillAmount, 1);
    EXPECT_EQ(litMost, c.shown);
    EXPECT_EQ(StarsLit(), c.shown);

    ASSERT_TRUE(Showing("animation", "animation_fullcombo"));
    for (int i = 0; i < 120; ++i) Step();  // the banner's stars have popped
    ASSERT_TRUE(Showing("animation", "animation_fullcombo"));
    for (int star = 1; star <= 3; ++star) {
        const auto& sprite = Find("animation", "animation_fullcombo/star_" + std::to_string(star))
                                 ->GetComponent<engine::Image>()
                                 ->sprite;
        EXPECT_EQ(sprite != unearned[star - 1], star <= c.shown) << "star " << star;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, PracticeStarsTest,
                         ::testing::Values(StarsCase{1, 3}, StarsCase{0.85, 0}, StarsCase{1.5, 0}));

}  // namespace
