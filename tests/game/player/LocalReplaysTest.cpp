/*
 * Saves made-up plays through `LocalReplays` and checks which of them stay on disk and in what
 * order they are listed. Each test gets a temporary data folder by way of `PersistentData`, where
 * replays lie under `replays/recent` and `replays/best`. `Play` makes the replays and `Count`
 * counts the files. Between them the tests cover the limit on recent plays, the best kept for each
 * chart, practice at another rate, and files that are not replays.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FileText.h"
#include "TempFolder.h"
#include "engine/services/DataFolders.h"
#include "game/common/PersistentData.h"
#include "game/player/LocalReplays.h"

namespace {

namespace fs = std::filesystem;

// `PersistentData` holds a bare pointer to `folders`, so it is set before each test and cleared
// before the fixture and its folder go away.
class LocalReplaysTest : public ::testing::Test {
protected:
    void SetUp() override { PersistentData::UseFolders(&folders); }
    void TearDown() override { PersistentData::UseFolders(nullptr); }

    // `chart` repeated 64 times stands in for the chart's hash and is also the name of its file
    // under `best`. `n` shifts the date and the one event, so plays with equal scores still
    // differ.
    static play::Replay Play(const std::string& songId, char chart, int score, int n) {
        play::Replay replay;
        replay.chart = {std::string(64, chart), songId, "hard"};
        replay.date = "2027-01-02T05:00:" + std::to_string(10 + n) + "Z";
        replay.events = {{1000.0 + n, 1, play::InputKind::Down, play::InputOutcome::Perfect}};
        // The figures are optional and have to exist before the score can be set.
        replay.figures.emplace();
        replay.figures->score = score;
        replay.figures->completed = true;
        return replay;
    }
    // Throws if `dir` does not exist, so it is called only after something has been saved.
    static std::size_t Count(const fs::path& dir) {
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(dir)) count += entry.path().extension() == ".fbr";
        return count;
    }

    // Has to be declared before `folders`, which is built from its path.
    TempFolder temp;
    engine::DataFolders folders{temp.Path(), temp.Path()};
};

// 57 plays are saved. The best of chart a is the oldest, so it is the first to drop out of the
// recent ones and can survive only under `best`.
TEST_F(LocalReplaysTest, TheLastFiftyPlaysAreKeptAndEachChartsBestBesides) {
    // Chart a: its best (900) early, then 55 lesser plays; chart b: one play.
    ASSERT_TRUE(LocalReplays::Save(Play("s1", 'a', 900, 0)));
    for (int n = 1; n <= 55; ++n) ASSERT_TRUE(LocalReplays::Save(Play("s1", 'a', 100 + n, n)));
    ASSERT_TRUE(LocalReplays::Save(Play("s2", 'b', 50, 56)));
    const fs::path replays = temp / "replays";
    EXPECT_EQ(Count(replays / "recent"), LocalReplays::RecentKept);
    EXPECT_EQ(Count(replays / "best"), 2u);
    const std::optional<play::Replay> best =
        LocalReplays::Load(replays / "best" / (std::string(64, 'a') + ".fbr"));
    ASSERT_TRUE(best);
    EXPECT_EQ(LocalReplays::ScoreOf(*best), 900) << "the best, gone from the recent plays, is kept";
    ASSERT_TRUE(LocalReplays::Last());
    // The last play is the latest one saved, chart b's 50, however low its score.
    EXPECT_EQ(LocalReplays::ScoreOf(LocalReplays::Last()->replay), 50);
    struct stat info {};
    ASSERT_EQ(::stat((replays / "best").c_str(), &info), 0);
    // Only the owner may enter the folder; the mask removes the bits that tell the file type.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// A practice at another rate is kept among the recent plays, to be watched at its rate, but is
// never a chart's best, however high it scored.
TEST_F(LocalReplaysTest, APracticeAtARateIsARecentPlayButNoBest) {
    // Saved first, so that the 900 of the practice would replace it if the rate were not
    // considered.
    ASSERT_TRUE(LocalReplays::Save(Play("s1", 'a', 300, 1)));
    play::Replay practice = Play("s1", 'a', 900, 2);
    practice.settings.rate = 0.85;
    ASSERT_TRUE(LocalReplays::Save(practice));
    const fs::path replays = temp / "replays";
    EXPECT_EQ(Count(replays / "recent"), 2u);
    const std::optional<play::Replay> best =
        LocalReplays::Load(replays / "best" / (std::string(64, 'a') + ".fbr"));
    ASSERT_TRUE(best);
    EXPECT_EQ(LocalReplays::ScoreOf(*best), 300);
    ASSERT_TRUE(LocalReplays::Last());
    EXPECT_EQ(LocalReplays::Last()->replay.settings.rate, 0.85);
}

// Chart a's 700 lies in both folders, so a plain reading of the two would give four entries for
// "s1". The 999 belongs to another song and must not appear.
TEST_F(LocalReplaysTest, ASongsBestPlaysAreListedBestFirstEachOnce) {
    LocalReplays::Save(Play("s1", 'a', 300, 1));
    LocalReplays::Save(Play("s1", 'a', 700, 2));
    LocalReplays::Save(Play("s2", 'b', 999, 3));
    LocalReplays::Save(Play("s1", 'a', 500, 4));
    const std::vector<LocalReplays::Entry> listed = LocalReplays::BestOf("s1");
    ASSERT_EQ(listed.size(), 3u) << "the best is also a recent play: listed once";
    EXPECT_EQ(LocalReplays::ScoreOf(listed[0].replay), 700);
    EXPECT_EQ(LocalReplays::ScoreOf(listed[1].replay), 500);
    EXPECT_EQ(LocalReplays::ScoreOf(listed[2].replay), 300);
    EXPECT_TRUE(LocalReplays::BestOf("nothing").empty());
}

TEST_F(LocalReplaysTest, AFileThatIsNotAReplayIsPassedOver) {
    LocalReplays::Save(Play("s1", 'a', 300, 1));
    // Both files go in beside the good replay with the right extension, so the name alone does not
    // rule them out. The first opens with the two bytes that mark gzip, but no valid stream
    // follows.
    const fs::path recent = temp / "replays" / "recent";
    { std::ofstream(recent / "0000-broken.fbr") << "\x1f\x8b not a stream"; }
    // `/dev/zero` never ends, so reading through this link to the end of the file would never
    // finish.
    fs::create_symlink("/dev/zero", recent / "0001-link.fbr");
    const std::vector<LocalReplays::Entry> listed = LocalReplays::BestOf("s1");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(LocalReplays::ScoreOf(listed[0].replay), 300);
}

}  // namespace
