// Runs the real game executable: plays kept as replays in the data folder, and --replay
// playing them back (and replays written by hand, or tampered with) headless.

#include "ReplayRunFixture.h"
#include "game/play/PlayChart.h"
#include "game/play/PlaySession.h"
#include "tests/game/library/ImportFixtures.h"

namespace {

// Autoplay plays the song in the real executable and hands back its figures as JSON. The test then
// reads the replay that play left on disk and runs it through the game again, so the figures are
// compared twice: as stored, and as judged afresh.
TEST_F(ReplayRunTest, EveryPlayIsKeptAndItsReplayPlaysBackToTheSameFigures) {
    const nlohmann::json played = Autoplay("fb00e", "kept");
    const std::vector<fs::path> recent = Files(Data("kept") / "replays" / "recent");
    const std::vector<fs::path> best = Files(Data("kept") / "replays" / "best");
    // Both counts are asserted, not just expected, because the lines below index element 0 of each
    // list.
    ASSERT_EQ(recent.size(), 1u);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(recent[0].extension(), ".fbr");
    EXPECT_TRUE(Gzip::Looks(FileText(recent[0])));
    // The mask keeps the nine permission bits, and the equality means exactly 0600: a bit for
    // group or others fails as surely as a missing owner bit.
    EXPECT_EQ((fs::status(recent[0]).permissions() & fs::perms::all),
              fs::perms::owner_read | fs::perms::owner_write);
    const nlohmann::json replay = Document(recent[0]);
    EXPECT_EQ(replay["format"], "fourbeat-replay");
    EXPECT_EQ(replay["chart"]["songId"], "fb00e");
    EXPECT_EQ(replay["chart"]["difficulty"], "easy");
    // The file under best is named after the chart's hash, not after the song or the time of the
    // play.
    EXPECT_EQ(best[0].stem(), replay["chart"]["hash"].get<std::string>());
    for (const char* figure : {"score", "perfect", "cool", "miss", "maxCombo", "holdTicks", "errorsMs"})
        EXPECT_EQ(replay["figures"][figure], played[figure]) << figure;

    auto [status, out] = Replay(recent[0]);
    EXPECT_EQ(status, 0) << out;
    // The last line printed is the whole figures object, so a field added, lost or changed in
    // playback fails here, not only the seven compared above.
    EXPECT_EQ(LastLine(out), replay["figures"]) << out;
}

TEST_F(ReplayRunTest, ATamperedReplayOrAnotherChartIsRefusedWithExitThreeNamingWhatDiffers) {
    Autoplay("fb00e", "tamper");
    const std::vector<fs::path> recent = Files(Data("tamper") / "replays" / "recent");
    ASSERT_EQ(recent.size(), 1u);
    nlohmann::json moved = Document(recent[0]);
    // An event is an array of time, lane, kind and judgement. The search stops at the first one
    // judged perfect, since the move below must cost it that judgement.
    std::size_t press = 0;
    while (moved["events"][press][3] != "perfect") ++press;
    // 80 ms is enough to leave the perfect window yet stay inside the cool one, which is what the
    // message checked below spells out.
    moved["events"][press][0] = moved["events"][press][0].get<double>() + 80;
    auto [status, out] = Replay(Write("moved.json", moved));
    EXPECT_EQ(status, 3) << out;
    // The game counts events from one, so the press at index 0 is reported as "event 1 (".
    EXPECT_NE(out.find("event " + std::to_string(press + 1) + " ("), std::string::npos) << out;
    EXPECT_NE(out.find("judged cool, the replay says perfect"), std::string::npos) << out;

    // The recorded file is read afresh, so the events are the untouched ones and only the chart's
    // hash can cause this refusal.
    nlohmann::json otherChart = Document(recent[0]);
    otherChart["chart"]["hash"] = std::string(64, '0');
    std::tie(status, out) = Replay(Write("other-chart.json", otherChart));
    EXPECT_EQ(status, 3) << out;
    EXPECT_NE(out.find("not the one the replay was played on"), std::string::npos) << out;
}

TEST_F(ReplayRunTest, AHandWrittenReplayThirtyMillisecondsLateIsAllPerfect) {
    // Midnight Circuit (easy): notes 562.5 ms apart or more.
    const std::string chartText =
        FileText(fs::path(FOURBEAT_ASSETS) / "StreamingAssets/Chart/Midnight Circuit-easy.json");
    const std::optional<play::PlayChart> chart = play::PlayChart::FromJson(chartText);
    ASSERT_TRUE(chart);
    // A copy, since the lanes are drawn into the notes in place and the loaded chart is const.
    std::vector<play::ChartNote> notes = chart->chart.notes;
    // The seed must equal the "seed" written into the replay below. With another one the game
    // could draw other lanes than the presses were written for.
    play::PlaySession::DrawAnyLanes(notes, 5);
    nlohmann::json events = nlohmann::json::array();
    for (const play::ChartNote& note : notes) {
        const bool flick = note.kind == play::NoteKind::Flick;
        // Events written by hand have three entries and no judgement, and the replay has no
        // figures, so there is nothing to contradict: the game judges the presses and reports what
        // they earn.
        events.push_back({note.timeMs + 30, note.lane, flick ? "flick" : "down"});
        // A flick is one event, while other notes need a release too. It comes at the note's end
        // or 100 ms after its start, whichever is later: a short note at 1000 ms is pressed at
        // 1030 and released at 1100, well before another note 562.5 ms on.
        if (!flick) events.push_back({std::max(note.endMs, note.timeMs + 100), note.lane, "up"});
    }
    const nlohmann::json replay = {{"format", "fourbeat-replay"},
                                   {"version", 1},
                                   {"chart", {{"hash", chart->chart.hash}, {"songId", "fb10e"}}},
                                   {"seed", 5},
                                   {"events", events}};
    auto [status, out] = Replay(Write("by-hand.json", replay));
    EXPECT_EQ(status, 0) << out;
    const nlohmann::json figures = LastLine(out);
    ASSERT_TRUE(figures.is_object()) << out;
    EXPECT_EQ(figures["perfect"].get<std::size_t>() + 0, notes.size() - 0) << out;
    EXPECT_EQ(figures["cool"], 0);
    EXPECT_EQ(figures["miss"], 0);
    EXPECT_NEAR(figures["errorMeanMs"].get<double>(), 30, 0.01) << "notes arrive in float seconds";
    EXPECT_EQ(figures["completed"], true);
}

TEST_F(ReplayRunTest, AFileOrChartThatCannotBeReadIsExitOne) {
    // Format, version and hash are all well formed, so reading gets as far as looking up the song
    // and fails there.
    nlohmann::json unknownSong = {{"format", "fourbeat-replay"},
                                  {"version", 1},
                                  {"chart", {{"hash", std::string(64, 'a')}, {"songId", "nosuchsong"}}},
                                  {"events", nlohmann::json::array()}};
    struct Case {
        fs::path file;
        const char* says;
    };
    // The first two bytes are gzip's magic number, so the file is taken for a packed replay and
    // fails in unpacking. The temporary stream closes at the end of the statement, before the game
    // opens the file.
    std::ofstream(*folder / "garbage.fbr") << "\x1f\x8b garbage";
    const Case cases[] = {
        {*folder / "missing.fbr", "cannot be read"},
        {*folder / "garbage.fbr", "gzip"},
        {Write("not-a-replay.json", {{"format", "something"}}), "not a replay"},
        {Write("unknown-song.json", unknownSong), "no song \"nosuchsong\""},
    };
    for (const Case& c : cases) {
        auto [status, out] = Replay(c.file);
        EXPECT_EQ(status, 1) << c.file << ": " << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.file << ": " << out;
    }
}

// The music of a song from outside starts after a delay the play's clock counts (its first note
// comes before it could travel its lane): its replay plays back on the chart moved alike, to the
// same figures, and a press moved off its judgement is named as for a shipped song.
TEST_F(ReplayRunTest, AReplayOfASongFromOutsidePlaysBackAsAShippedSongsDoes) {
    using namespace importfixtures;
    // Each line gives x, y, time in ms and type. The four x values are the four columns, and the
    // second line is a hold from 800 to 1400 ms that overlaps the note at 1200 in another column.
    const std::string objects =
        "64,192,300,1,0,0:0:0:0:\n192,192,800,128,0,1400:0:0:0:0:\n320,192,1200,1,0,0:0:0:0:\n"
        "448,192,1700,1,0,0:0:0:0:\n64,192,2100,1,0,0:0:0:0:\n";
    WriteOsz(*folder / "Outside.osz", {{"beat.osu", Beatmap("Hard", objects)}, {"song.ogg", Music()}});
    // The import goes into the same data folder as the later play and playbacks, otherwise they
    // would not find the song.
    auto [imported, lines] =
        RunCommand(std::string(FOURBEAT_EXECUTABLE) + " --import " + (*folder / "Outside.osz").string() +
                   " --json --data-dir " + Data("outside").string());
    ASSERT_EQ(imported, 0) << lines;
    // Only the first line of the output is parsed as JSON; whatever is printed after it is left
    // out.
    const std::string id = nlohmann::json::parse(lines.substr(0, lines.find('\n')))["id"];
    const nlohmann::json played = Autoplay(id, "outside");
    const std::vector<fs::path> recent = Files(Data("outside") / "replays" / "recent");
    ASSERT_EQ(recent.size(), 1u);
    nlohmann::json replay = Document(recent[0]);
    EXPECT_EQ(replay["chart"]["songId"], id);
    EXPECT_EQ(replay["figures"]["perfect"], played["perfect"]);
    // The first note stands at 300 ms in the beatmap, so a first press later than that shows the
    // delay was added to the recorded times.
    ASSERT_GT(replay["events"][0][0].get<double>(), 300) << "the play's clock counts the music's delay";

    auto [status, out] = Replay(recent[0], "outside");
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(LastLine(out), replay["figures"]) << out;

    // The first event is the press on the first note, so no search is needed and the message must
    // name event 1.
    replay["events"][0][0] = replay["events"][0][0].get<double>() + 80;
    std::tie(status, out) = Replay(Write("outside-moved.json", replay), "outside");
    EXPECT_EQ(status, 3) << out;
    EXPECT_NE(out.find("event 1 ("), std::string::npos) << out;
    EXPECT_NE(out.find("judged cool, the replay says perfect"), std::string::npos) << out;
}

}  // namespace
