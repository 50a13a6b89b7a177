// A play at a practice rate in the real play scene: the track runs at the rate, the notes
// arrive on their chart times on it and a press is judged by how late it is heard.

#include "PlayFixture.h"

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

}  // namespace
