// The result screen's rankings on a fake server: the strip around the player's rank when
// the scene opens, and the full panel with the player's own line behind the ranking button,
// its rows' replays and the player's own plays to watch.

#include <memory>
#include <string>

#include "FakeHttpClient.h"
#include "ResultSceneFixture.h"
#include "TempFolder.h"
#include "engine/platform/Services.h"
#include "engine/render/Texture.h"
#include "engine/services/DataFolders.h"
#include "engine/services/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "game/common/PersistentData.h"
#include "game/common/ResourceFiles.h"
#include "game/gameplay/NoteManager.h"
#include "game/library/ImportedSongs.h"
#include "game/library/LocalPlaysPanel.h"
#include "game/online/RankingData.h"
#include "game/online/RankingPanel.h"
#include "game/online/ReplayDownload.h"
#include "game/online/ServerUrl.h"
#include "game/play/ReplayFormat.h"
#include "game/player/LocalReplays.h"
#include "game/results/ResultSceneButtonController.h"

namespace {

// "Me" is the player, 57; the others are named by their rank.
std::string Row(int rank, const std::string& name, int point) {
    return R"({"rank":")" + std::to_string(rank) + R"(","user_id":")" +
           (name == "Me" ? std::string("57") : "u" + std::to_string(rank)) + R"(","user_name":")" + name +
           R"(","avatar":"","point":")" + std::to_string(point) + R"("})";
}

// The rows go in as they are, so the caller supplies the commas between them; an empty string
// gives an empty data array, the answer for a board without rows.
std::string Reply(const std::string& rows) {
    return R"({"head":{"code":200,"msg":"success"},"data":[)" + rows + R"(],"result":null})";
}

// A replay of the song scoring point, as the game writes one.
play::Replay ReplayOf(const std::string& song, int point) {
    play::Replay replay;
    replay.chart = {std::string(64, 'a'), song, "hard"};
    replay.date = "2026-03-10T11:00:00Z";
    replay.events = {{3000, 1, play::InputKind::Down, std::nullopt},
                     {3100, 1, play::InputKind::Up, std::nullopt}};
    play::ReplayFigures figures;
    figures.score = point;
    figures.completed = true;
    replay.figures = figures;
    return replay;
}

class ResultRankingTest : public ResultSceneFixture {
protected:
    ResultRankingTest() : shipped(dataFolder.Path(), FOURBEAT_ASSETS) {
        ResourceFiles::UseFolders(&shipped);  // the cells' pictures
        auto client = std::make_unique<FakeHttpClient>();
        http = client.get();
        engine::GetServices(engine).http = std::move(client);
        ServerUrl::UseSettings(engine::Settings());
        PlayerLocalData::userID("57");
        RankingData::mSmallRankingList().reset();
        RankingData::mListRankingData().reset();
    }
    ~ResultRankingTest() override { ResourceFiles::UseFolders(nullptr); }
    // The last request's address, answered with body.
    std::string AnswerLast(const std::string& body) {
        const size_t last = http->sent.size() - 1;
        http->AnswerOk(last, body);
        Step();
        Step();
        return http->Request(last).url;
    }
    // Opens the result screen's ranking panel on these rows.
    engine::ScrollList& OpenPanel(const std::string& rows) {
        Open();
        AnswerLast(Reply(""));
        AnswerLast(Reply(""));
        engine::Find("ResultSceneButton")->GetComponent<ResultSceneButtonController>()->OnClickMore();
        AnswerLast(Reply(rows));
        return *Find("RankingMask/Frame/Loop Vertical Scroll Rect")->GetComponent<engine::ScrollList>();
    }
    void TapObject(engine::GameObject& object) {
        const engine::Vec2 centre = engine::RectTransform::Of(object).ScreenFrame().Center();
        input.PointerDown(1, centre);
        input.PointerUp(1, centre);
    }
    // The score of the replay the play scene opens on; -1 when none opens.
    int WatchedScore() {
        for (int i = 0; i < 3; ++i) Step();
        if (engine.ActiveSceneName() != GameScene::Name || !NoteManager::instance) return -1;
        const std::optional<play::Replay>& watched = NoteManager::instance->Watching();
        return watched ? LocalReplays::ScoreOf(*watched) : -1;
    }
    std::string Toast() { return engine.Find("toastObject/text_toast")->GetComponent<engine::Text>()->text; }
    std::string CellText(engine::GameObject& cell, const char* part) {
        auto* text = cell.Find(part)->GetComponent<engine::Text>();
        return text ? text->text : "<none>";
    }

    // Members are initialized in declaration order, so the folder has to come before shipped,
    // which takes its path.
    const TempFolder dataFolder;
    const engine::DataFolders shipped;
    FakeHttpClient* http = nullptr;
};

TEST_F(ResultRankingTest, TheStripShowsTheElevenLinesAroundThePlayer) {
    Open();
    ASSERT_EQ(http->sent.size(), 1u);
    EXPECT_EQ(AnswerLast(Reply(Row(40, "Me", 500))),
              "http://127.0.0.1:80/song/record?user_id=57&song_id=play1&skip=0&limit=0");
    EXPECT_EQ(Text("img_rank_bg/text_player_rank"), "40");
    std::string rows;
    // Each row ends in a comma, so the list is valid JSON only once the own row is appended. Rank
    // 35 gets 1000 - 35 = 965 points.
    for (int rank = 35; rank <= 45; ++rank) rows += Row(rank, rank == 40 ? "Me" : "P", 1000 - rank) + ",";
    // Rank 40 with five places on either side gives 35 to 45, which is skip=34 and limit=11.
    EXPECT_EQ(AnswerLast(Reply(rows + Row(40, "Me", 500))),
              "http://127.0.0.1:80/song/record?user_id=57&song_id=play1&skip=34&limit=11");
    auto& strip = *Find("img_rank_bg/Loop Horizontal Scroll Rect")->GetComponent<engine::ScrollList>();
    // Twelve rows were sent, but the own row at the end does not become a cell.
    EXPECT_EQ(strip.TotalCount(), 11);
    ASSERT_NE(strip.CellAt(0), nullptr);
    EXPECT_EQ(strip.CellAt(0)->Name(), "RankItem0");
    EXPECT_EQ(CellText(*strip.CellAt(0), "text_rank"), "35");
    EXPECT_EQ(CellText(*strip.CellAt(0), "text_score"), "965");
    EXPECT_FALSE(strip.CellAt(0)->Find("img_rank")->ActiveSelf());
    const auto& avatar = strip.CellAt(0)->Find("img_player_icon")->GetComponent<engine::Image>()->sprite;
    ASSERT_TRUE(avatar) << "a player without a picture of their own shows the default one";
    EXPECT_EQ(avatar->Width(), 96);
}

// A short board: the player's rank as it is (not the strip's centre), each player once, and
// no empty places after them.
TEST_F(ResultRankingTest, AShortBoardShowsTheOwnRankAndEachPlayerOnce) {
    struct Case {
        const char* what;
        std::string own;   // the own-row answer
        std::string rows;  // the ranked rows, then the own row
        const char* rankText;
        int cells;
    };
    // Two ranked rows plus the repeated own row make two cells. A player with rank 0 is shown as
    // "-" and gets no cell, which leaves one.
    for (const Case& c :
         {Case{"ranked first of two", Row(1, "Me", 900),
               Row(1, "Me", 900) + "," + Row(2, "Bo", 800) + "," + Row(1, "Me", 900), "1", 2},
          Case{"no score yet", Row(0, "Me", 0), Row(1, "Bo", 800) + "," + Row(0, "Me", 0), "-", 1}}) {
        Open();
        AnswerLast(Reply(c.own));
        AnswerLast(Reply(c.rows));
        EXPECT_EQ(Text("img_rank_bg/text_player_rank"), c.rankText) << c.what;
        auto& strip = *Find("img_rank_bg/Loop Horizontal Scroll Rect")->GetComponent<engine::ScrollList>();
        EXPECT_EQ(strip.TotalCount(), c.cells) << c.what;
    }
}

TEST_F(ResultRankingTest, TheRankingButtonFillsThePanelAndTheOwnLine) {
    Open();
    AnswerLast(Reply(""));
    AnswerLast(Reply(""));
    auto& buttons = *engine::Find("ResultSceneButton")->GetComponent<ResultSceneButtonController>();
    buttons.mImg_rank_second = engine::Texture::CreateSolid(30, 40, 0xc0c0c0ff);
    buttons.OnClickMore();
    EXPECT_TRUE(Showing("RankingMask"));
    // The ranked rows, then the own row the server adds.
    EXPECT_EQ(AnswerLast(Reply(Row(1, "Ann", 9000) + "," + Row(2, "Me", 4321) + "," + Row(2, "Me", 4321))),
              "http://127.0.0.1:80/song/record?user_id=57&song_id=play1&skip=0&limit=20");
    auto& rows = *Find("RankingMask/Frame/Loop Vertical Scroll Rect")->GetComponent<engine::ScrollList>();
    EXPECT_EQ(rows.TotalCount(), 20);
    EXPECT_EQ(CellText(*rows.CellAt(0), "text_playerName"), "Ann");
    EXPECT_EQ(CellText(*rows.CellAt(1), "text_score"), "4,321 pts");
    EXPECT_EQ(CellText(*rows.CellAt(2), "text_playerName"), "") << "past the rows: unfilled";

    EXPECT_TRUE(Showing("RankingMask/Frame/rankItem/img_rank"));
    EXPECT_FALSE(Showing("RankingMask/Frame/rankItem/text_rank"));
    const auto& shown = Find("RankingMask/Frame/rankItem/img_rank")->GetComponent<engine::Image>()->sprite;
    EXPECT_EQ(shown, buttons.mImg_rank_second);
    EXPECT_EQ(engine::RectTransform::Of(*Find("RankingMask/Frame/rankItem/img_rank")).sizeDelta.x, 30)
        << "sized to its picture";
    EXPECT_EQ(Text("RankingMask/Frame/rankItem/text_playerName"), "Me");
    EXPECT_EQ(Text("RankingMask/Frame/rankItem/text_score"), "4,321 pts");

    EXPECT_FALSE(Showing("RankingMask/Frame/text_notice"));

    // A reload shows no rows of the last one while it waits, and says so when it fails.
    buttons.OnClickMore();
    EXPECT_EQ(rows.TotalCount(), 0);
    EXPECT_EQ(Text("RankingMask/Frame/rankItem/text_playerName"), "");
    EXPECT_EQ(Text("RankingMask/Frame/text_notice"), RankingPanel::LoadingText);
    http->AnswerHttpError(http->sent.size() - 1, 503,
                          R"({"head":{"code":503,"msg":"server busy"},"data":null,"result":null})");
    Step();
    Step();
    EXPECT_EQ(rows.TotalCount(), 0);
    EXPECT_TRUE(Showing("RankingMask/Frame/text_notice"));
    EXPECT_EQ(Text("RankingMask/Frame/text_notice"), RankingPanel::FailedText);

    // An empty board says so rather than showing empty places.
    buttons.OnClickMore();
    AnswerLast(Reply(""));
    EXPECT_EQ(rows.TotalCount(), 0);
    EXPECT_EQ(Text("RankingMask/Frame/text_notice"), RankingPanel::EmptyText);

    // No reply at all (the server is down) says so too, rather than loading for good.
    buttons.OnClickMore();
    http->AnswerUnreachable(http->sent.size() - 1);
    Step();
    Step();
    EXPECT_EQ(Text("RankingMask/Frame/text_notice"), RankingPanel::FailedText);
}

// Twenty rows do not fit the panel: the wheel, a drag and the keys reach the last ones, and
// the keys leave the list alone while a layer lies over it.
TEST_F(ResultRankingTest, TheFullBoardScrollsByWheelDragAndKeys) {
    Open();
    AnswerLast(Reply(""));
    AnswerLast(Reply(""));
    auto& buttons = *engine::Find("ResultSceneButton")->GetComponent<ResultSceneButtonController>();
    buttons.OnClickMore();
    std::string rows;
    for (int rank = 1; rank <= 20; ++rank) rows += Row(rank, "P" + std::to_string(rank), 5000 - rank) + ",";
    AnswerLast(Reply(rows + Row(12, "Me", 4988)));
    engine::GameObject& list = *Find("RankingMask/Frame/Loop Vertical Scroll Rect");
    auto& scroll = *list.GetComponent<engine::ScrollList>();
    ASSERT_EQ(scroll.TotalCount(), 20);
    ASSERT_EQ(scroll.CellAt(19), nullptr) << "the last rows start out of view";
    const engine::Vec2 centre = engine::RectTransform::Of(list).ScreenFrame().Center();

    input.Scroll(centre, {0, 300});
    EXPECT_GT(scroll.ScrollOffset(), 0) << "the wheel";
    scroll.SetScrollOffset(0);
    input.PointerDown(1, centre);
    input.PointerMove(1, centre + engine::Vec2{0, 150});
    input.PointerMove(1, centre + engine::Vec2{0, 400});
    input.PointerUp(1, centre + engine::Vec2{0, 400});
    EXPECT_GT(scroll.ScrollOffset(), 300) << "a drag up";

    struct Press {
        const char* key;
        bool atEnd;  // the last row in view after it
    };
    input.KeyDown("Home");
    EXPECT_EQ(scroll.ScrollOffset(), 0);
    for (const Press& press : {Press{"Down", false}, Press{"PageDown", false}, Press{"End", true},
                               Press{"PageUp", false}, Press{"Home", false}}) {
        const float before = scroll.ScrollOffset();
        input.KeyDown(press.key);
        input.KeyUp(press.key);
        EXPECT_NE(scroll.ScrollOffset(), before) << press.key;
        EXPECT_EQ(scroll.CellAt(19) != nullptr, press.atEnd) << press.key;
    }
    EXPECT_EQ(CellText(*scroll.CellAt(0), "text_playerName"), "P1");

    // A layer over the panel takes the keys away from the list under it.
    engine::GameObject& cover = engine::CreateObject("cover", Find("RankingMask"));
    engine::RectTransform::Of(cover).StretchToParent();
    cover.AddComponent<engine::Image>();
    input.KeyDown("End");
    EXPECT_EQ(scroll.ScrollOffset(), 0);
}

// The server ranks only the shipped songs: after a song from outside neither the strip nor
// the ranking button asks it anything, and the panel says why it is empty.
TEST_F(ResultRankingTest, ASongFromOutsideAsksTheServerNothingAndSaysItsScoresStayLocal) {
    ImportedChartInfo outside;
    outside.id = "my00aa11bb22cc33dd";
    outside.title = "Outside Beat";
    outside.difficulty = "Insane";
    outside.tab = "hard";
    ImportedSongs::Use({outside});
    ImportedSongs::AddTo(SongLibManager::getInstance());
    PlayerLocalData::songID(outside.id);
    Open();
    auto& buttons = *engine::Find("ResultSceneButton")->GetComponent<ResultSceneButtonController>();
    buttons.OnClickMore();
    for (int frame = 0; frame < 60; ++frame) Step();
    EXPECT_EQ(http->sent.size(), 0u);
    EXPECT_TRUE(Showing("RankingMask"));
    EXPECT_EQ(Text("RankingMask/Frame/text_notice"), RankingPanel::LocalOnlyText);
    EXPECT_EQ(
        Find("RankingMask/Frame/Loop Vertical Scroll Rect")->GetComponent<engine::ScrollList>()->TotalCount(),
        0);
    EXPECT_EQ(Text("RankingMask/Frame/rankItem/text_playerName"), "");

    // Its plays stay on this device, and "My plays" lists them.
    PersistentData::UseFolders(&shipped);
    ASSERT_TRUE(LocalReplays::Save(ReplayOf(outside.id, 300)));
    Tap("RankingMask/Frame/btn_my_plays");
    Step();
    EXPECT_EQ(Text("RankingMask/Frame/panel_my_plays/MyPlay1/text_play"), "#1   300   2026-03-10");
    EXPECT_FALSE(Showing("RankingMask/Frame/panel_my_plays/MyPlay2"));
    PersistentData::UseFolders(nullptr);
    ImportedSongs::Use({});
}

// A ranked row's watch button fetches the replay the server keeps with that score and plays
// it in the game scene; a second press while it comes asks nothing more.
TEST_F(ResultRankingTest, ARankedRowsWatchButtonPlaysTheReplayKeptWithItsScore) {
    engine::ScrollList& rows =
        OpenPanel(Row(1, "Ann", 9000) + "," + Row(2, "Me", 4321) + "," + Row(2, "Me", 4321));
    ASSERT_EQ(rows.TotalCount(), 20);
    EXPECT_TRUE(rows.CellAt(0)->Find("btn_watch")->ActiveSelf());
    EXPECT_TRUE(rows.CellAt(1)->Find("btn_watch")->ActiveSelf()) << "the player's own score too";
    EXPECT_FALSE(rows.CellAt(2)->Find("btn_watch")->ActiveSelf()) << "past the rows: nothing to watch";

    const std::size_t asked = http->sent.size();
    TapObject(*rows.CellAt(0)->Find("btn_watch"));
    TapObject(*rows.CellAt(0)->Find("btn_watch"));
    ASSERT_EQ(http->sent.size(), asked + 1);
    EXPECT_EQ(http->Request(asked).url, "http://127.0.0.1:80/song/replay?user_id=u1&song_id=play1");
    http->AnswerOk(asked, play::ReplayFormat::File(ReplayOf("play1", 9000)));
    EXPECT_EQ(WatchedScore(), 9000);
}

// Each way a ranked row's replay can fail to come says so and leaves the ranking showing; an
// answer that comes once the panel is closed does nothing.
TEST_F(ResultRankingTest, AMissingOrRefusedRankedReplayIsSaidInAToast) {
    struct Case {
        const char* what;
        std::function<void(FakeHttpClient&, std::size_t)> answer;
        std::string toast;
    };
    const std::string kept = play::ReplayFormat::File(ReplayOf("play1", 9000));
    const std::vector<Case> cases{
        {"none kept",
         [](FakeHttpClient& h, std::size_t i) {
             h.AnswerHttpError(i, 404,
                               R"({"head":{"code":404,"msg":"no replay"},"data":null,"result":null})");
         },
         ReplayDownload::MissingText},
        {"not a replay", [](FakeHttpClient& h, std::size_t i) { h.AnswerOk(i, "no replay at all"); },
         ReplayDownload::UnreadableText},
        {"a replay of another song",
         [](FakeHttpClient& h, std::size_t i) {
             h.AnswerOk(i, play::ReplayFormat::File(ReplayOf("lockA", 9000)));
         },
         ReplayDownload::UnreadableText},
        {"a replay cut short",
         [&](FakeHttpClient& h, std::size_t i) { h.AnswerOk(i, kept.substr(0, kept.size() / 2)); },
         ReplayDownload::UnreadableText},
        {"a server fault", [](FakeHttpClient& h, std::size_t i) { h.AnswerHttpError(i, 503, "busy"); },
         ReplayDownload::FailedText},
        {"no reply", [](FakeHttpClient& h, std::size_t i) { h.AnswerUnreachable(i); },
         ReplayDownload::FailedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::ScrollList& rows = OpenPanel(Row(1, "Ann", 9000));
        TapObject(*rows.CellAt(0)->Find("btn_watch"));
        c.answer(*http, http->sent.size() - 1);
        Step();
        Step();
        EXPECT_EQ(Toast(), c.toast);
        EXPECT_EQ(engine.ActiveSceneName(), ResultScene::Name);
        EXPECT_TRUE(Showing("RankingMask"));
    }

    engine::ScrollList& rows = OpenPanel(Row(1, "Ann", 9000));
    TapObject(*rows.CellAt(0)->Find("btn_watch"));
    Tap("RankingMask/Frame/btn_closeRanking");
    Step();
    http->AnswerOk(http->sent.size() - 1, kept);
    Step();
    Step();
    Step();
    EXPECT_EQ(engine.ActiveSceneName(), ResultScene::Name) << "the player closed the ranking meanwhile";
}

// "My plays" lists the player's best local plays of the song, best first, and watches one.
TEST_F(ResultRankingTest, MyPlaysListsTheBestLocalPlaysOfTheSongAndWatchesOne) {
    PersistentData::UseFolders(&shipped);
    for (const auto& [song, point] : {std::pair{"play1", 500}, {"play1", 900}, {"lockA", 700}})
        ASSERT_TRUE(LocalReplays::Save(ReplayOf(song, point)));
    OpenPanel(Row(1, "Ann", 9000));
    EXPECT_FALSE(Showing("RankingMask/Frame/panel_my_plays"));
    Tap("RankingMask/Frame/btn_my_plays");
    Step();
    ASSERT_TRUE(Showing("RankingMask/Frame/panel_my_plays"));
    EXPECT_FALSE(Showing("RankingMask/Frame/panel_my_plays/text_notice"));
    EXPECT_EQ(Text("RankingMask/Frame/panel_my_plays/MyPlay1/text_play"), "#1   900   2026-03-10");
    EXPECT_EQ(Text("RankingMask/Frame/panel_my_plays/MyPlay2/text_play"), "#2   500   2026-03-10");
    EXPECT_FALSE(Showing("RankingMask/Frame/panel_my_plays/MyPlay3")) << "another song's play is not listed";

    Tap("RankingMask/Frame/panel_my_plays/MyPlay2/btn_watch");
    EXPECT_EQ(WatchedScore(), 500);
    PersistentData::UseFolders(nullptr);
}

}  // namespace
