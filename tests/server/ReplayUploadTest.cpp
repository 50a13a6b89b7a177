// Scores uploaded with their replays: the server plays each back on its own chart with the
// play core, keeps the score it earns and its replay, and refuses (422) what does not match.

#include <fstream>

#include "ServerFixture.h"
#include "common/UrlSafeText.h"
#include "game/play/ReplayCheck.h"
#include "game/play/ReplayFormat.h"

namespace server_test {
namespace {

// SetUp writes this text to the chart folder for the server and parses the same text for the test,
// so both sides score the same notes and agree on the chart's hash.
const std::string ChartText =
    R"({"song":{"bpm":120,"time":8,"difficulty":"hard","noteList":[[1000,1,1,0],[1600,2,1,0],[2200,3,3,1],[3000,4,2,0]]}})";

// A server with one chart and two songs that share it, plus helpers that make an honest replay and
// upload it. Tests change a copy of that replay, or the score sent with it, to see what the server
// refuses.
class ReplayUploadTest : public ServerFixture {
protected:
    void SetUp() override {
        // The base class has to run first, as it makes the static folder and sets the limits. The
        // server it starts has no charts yet, so Restart replaces it once the files are written.
        ServerFixture::SetUp();
        std::filesystem::create_directories(root / "Chart");
        std::ofstream(root / "Chart" / "Test Song-hard.json") << ChartText;
        // Both entries have the same name and difficulty and so lead to the one chart file; they
        // differ in songID and in hp, given once as a number and once as a string.
        std::ofstream(root / "songLib.json")
            << R"({"songList":[{"songID":"song1","songName":"Test Song","difficulty":"hard","hp":10},)"
               R"({"songID":"song2","songName":"Test Song","difficulty":"hard","hp":"5"}]})";
        std::string fault;
        config.catalogue = *server::SongCatalogue::Load(root / "songLib.json", fault);
        Restart(false);
        chart = *play::PlayChart::FromJson(ChartText);
    }
    void Restart(bool requireReplays) {
        // The server is stopped before its settings change, and StartServer hands them to a new
        // GameServer. The database file stays in root, so the scores and accounts in it carry
        // over.
        StopServer();
        config.referee = server::ReplayReferee::Load(config.catalogue, root / "Chart");
        config.requireReplays = requireReplays;
        StartServer();
    }
    // A play of song1 pressing every note `lateMs` late; what it earns.
    play::Replay Played(double lateMs, int& earned) const {
        play::Replay replay;
        replay.chart = {chart.chart.hash, "song1", "hard"};
        for (const play::ChartNote& note : chart.chart.notes) {
            const bool flick = note.kind == play::NoteKind::Flick;
            // Each note gets a press, or a flick for a flick note, and then a release in the same
            // lane.
            replay.events.push_back({note.timeMs + lateMs,
                                     note.lane,
                                     flick ? play::InputKind::Flick : play::InputKind::Down,
                                     {}});
            replay.events.push_back(
                {std::max(note.endMs, note.timeMs + lateMs + 50), note.lane, play::InputKind::Up, {}});
        }
        // The expected score comes from the play core itself, so the tests hold no score worked
        // out by hand.
        earned = play::ReplayCheck::Run(chart, replay).figures.score;
        return replay;
    }
    // An empty field leaves the replay parameter out altogether, rather than sending it with no
    // value.
    httplib::Result UploadWith(const Account& account, const std::string& song, int64_t point,
                               const std::string& field) {
        return Post("/song/record",
                    "user_id=" + account.id + "&song_id=" + song + "&action=0&point=" +
                        std::to_string(point) + (field.empty() ? "" : "&replay=" + field),
                    account.token);
    }
    static std::string Field(const play::Replay& replay) {
        // The file's bytes go into a form body, where base64url needs no percent-encoding.
        return fourbeat::Base64Url(play::ReplayFormat::File(replay));
    }
    static std::string Message(const httplib::Result& res) {
        // With exceptions off, a body that is not JSON parses to a discarded value, which is no
        // object, and the message is then empty. Callers check res first, since it is dereferenced
        // here.
        const nlohmann::json body = nlohmann::json::parse(res->body, nullptr, false);
        return body.is_object() ? body["head"].value("msg", "") : "";
    }

    play::PlayChart chart;
};

TEST_F(ReplayUploadTest, AScoreItsReplayEarnsIsKeptAndItsReplayCanBeFetched) {
    const Account player = NewAccount("player");
    int earned = 0;
    const play::Replay replay = Played(30, earned);
    ASSERT_GT(earned, 0);
    const auto res = UploadWith(player, "song1", earned, Field(replay));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;
    const auto rows = Ranking(player.id, "song1", 0, 10);
    ASSERT_FALSE(rows.empty());
    // Rankings carry points as strings, hence the to_string.
    EXPECT_EQ(rows[0]["point"], std::to_string(earned));

    const auto fetched = Get("/song/replay?user_id=" + player.id + "&song_id=song1");
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->status, 200);
    EXPECT_EQ(fetched->body, play::ReplayFormat::File(replay)) << "the file as it was uploaded";
    // The same player has no score on song2, so a replay kept for song1 must not be handed out for
    // it.
    const auto none = Get("/song/replay?user_id=" + player.id + "&song_id=song2");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 404);
}

// Each case changes one thing about an upload that would otherwise be taken, so the message tells
// which check refused it. All cases use the same player, who must end with neither a score nor a
// replay.
TEST_F(ReplayUploadTest, AReplayThatDoesNotEarnTheScoreIsRefusedAndChangesNothing) {
    const Account player = NewAccount("player");
    int earned = 0;
    const play::Replay replay = Played(30, earned);
    play::Replay otherChart = replay;
    otherChart.chart.hash = std::string(64, '0');
    play::Replay tampered = replay;
    // The first press was 30 ms late and is now 110 ms late, so the replay earns a different score
    // from the one claimed.
    tampered.events[0].timeMs += 80;  // cool, not perfect
    play::Replay moreLife = replay;
    moreLife.life = 50;
    play::Replay slowed = replay;
    slowed.settings.rate = 0.75;
    struct Case {
        const char* name;
        std::string song;
        int64_t point;
        std::string field;
        const char* says;
    };
    // "%2B%2B%2B" reaches the server as "+++" after form decoding, and plus is not in the
    // base64url alphabet. "hello" passes that decoding and fails only as a replay file.
    const Case cases[] = {
        {"a higher score than it earns", "song1", earned + 100, Field(replay), "the replay earns"},
        {"a lower score than it earns", "song1", earned - 100, Field(replay), "the replay earns"},
        {"an event moved", "song1", earned, Field(tampered), "the replay earns"},
        {"another chart", "song1", earned, Field(otherChart), "another chart"},
        {"another song's", "song2", earned, Field(replay), "another song"},
        {"more life than the song gives", "song1", earned, Field(moreLife), "more life"},
        {"a practice at another rate", "song1", earned, Field(slowed), "another rate"},
        {"not base64url", "song1", earned, "%2B%2B%2B", "not base64url"},
        {"not a replay", "song1", earned, fourbeat::Base64Url("hello"), "replay refused"},
    };
    for (const Case& c : cases) {
        const auto res = UploadWith(player, c.song, c.point, c.field);
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, 422) << c.name << ": " << res->body;
        EXPECT_NE(Message(res).find(c.says), std::string::npos) << c.name << ": " << res->body;
    }
    // The player's own row may still be listed; a rank of "0" in it means no score is held.
    for (const auto& row : Ranking(player.id, "song1", 0, 10)) EXPECT_EQ(row["rank"], "0") << "no standing";
    const auto fetched = Get("/song/replay?user_id=" + player.id + "&song_id=song1");
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->status, 404);
}

TEST_F(ReplayUploadTest, AScoreWithoutItsReplayIsRefusedOnlyWhenReplaysAreRequired) {
    const Account player = NewAccount("player");
    EXPECT_EQ(Upload(player, "song1", 500), 200);
    Restart(true);
    // A new account, because the first one already holds a score of 500 from before the restart.
    const Account other = NewAccount("other");
    const auto res = UploadWith(other, "song1", 500, "");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 422);
    EXPECT_NE(Message(res).find("needs its replay"), std::string::npos) << res->body;
}

}  // namespace
}  // namespace server_test
