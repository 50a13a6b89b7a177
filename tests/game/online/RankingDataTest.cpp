// Rankings on a fake server: the rows as the client splits them, the requests of the panel
// and of the strip, and the cells that show them.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "OnlineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/online/RankItemCallBack.h"
#include "game/online/RankingData.h"

namespace {

using Row = RankingData::Row;

// Without a user id the row gets "u" and its rank, such as "u3", which cannot be taken for player
// 57. The name is pasted in unescaped, and rank and point are sent as strings.
std::string RowJson(int rank, const std::string& name, int point, const std::string& userId = {}) {
    return R"({"rank":")" + std::to_string(rank) + R"(","user_id":")" +
           (userId.empty() ? "u" + std::to_string(rank) : userId) + R"(","user_name":")" + name +
           R"(","avatar":"","point":")" + std::to_string(point) + R"("})";
}

// A ranking reply: ranks first to last, then the own row of player 57 unless it is unknown.
std::string Reply(int first, int last, std::optional<int> ownRank) {
    // A last below first gives no ranked rows, so Reply(1, 0, 40) holds just the own row. Points
    // fall as ranks rise: rank 1 has 999, rank 5 has 995.
    std::string data = "[";
    for (int rank = first; rank <= last; ++rank)
        data += (rank > first ? "," : "") + RowJson(rank, "P" + std::to_string(rank), 1000 - rank);
    // The comma is needed only when a ranked row stands before the own row; otherwise the array
    // would begin with one.
    if (ownRank) data += (last >= first ? "," : "") + RowJson(*ownRank, "Me", 5, "57");
    return R"({"head":{"code":200,"msg":"success"},"data":)" + data + "]" + R"(,"result":null})";
}

class RankingDataTest : public OnlineFixture {
protected:
    RankingDataTest() {
        // These three are reached without an object and outlive a test, so each test starts by
        // putting them back to "nothing loaded".
        RankingData::mListRankingData().reset();
        RankingData::mPlayerInfo().reset();
        RankingData::mSmallRankingList().reset();
    }

    // A panel or strip cell with its four parts, as the templates build it.
    RankItemCallBack& Cell(bool small) {
        engine::GameObject& cell = engine.CreateObject("RankItem");
        engine::GameObject& rank = engine.CreateObject("img_rank", &cell);
        rank.AddComponent<engine::Image>();
        auto& item = cell.AddComponent<RankItemCallBack>();
        item.IsSmallRanking = small;
        item.mImg_rank = &rank;
        item.mText_rank = &engine.CreateObject("text_rank", &cell).AddComponent<engine::Text>();
        item.mPlayerNmae = &engine.CreateObject("text_playerName", &cell).AddComponent<engine::Text>();
        item.mPlayerScore = &engine.CreateObject("text_score", &cell).AddComponent<engine::Text>();
        // The background and the player icon are not handed to the item through a field. They are
        // known by their names under the cell, so the names must stay as they are.
        engine.CreateObject("img_first_bg", &cell);
        engine.CreateObject("img_player_icon", &cell).AddComponent<engine::Image>();
        item.mImg_rank_frist = first;
        item.mImg_rank_second = second;
        item.mImg_rank_thirty = third;
        return item;
    }
    engine::Image& RankPicture(RankItemCallBack& cell) {
        return *cell.mImg_rank->GetComponent<engine::Image>();
    }

    std::shared_ptr<engine::Texture> first = engine::Texture::CreateSolid(40, 50, 0xffd700ff);
    std::shared_ptr<engine::Texture> second = engine::Texture::CreateSolid(41, 50, 0xc0c0c0ff);
    std::shared_ptr<engine::Texture> third = engine::Texture::CreateSolid(42, 50, 0xcd7f32ff);
};

TEST_F(RankingDataTest, RowsAreSplitAtEachClosingBraceAndComma) {
    const auto rows =
        RankingData::ParsedataList(" [ " + RowJson(1, "Ann", 300) + ", " + RowJson(2, "Bob", 200) + "]");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].user_name, "Ann");
    EXPECT_EQ(rows[1].point, "200");
    EXPECT_TRUE(RankingData::ParsedataList("[]").empty());
    // For an empty array the list parser returns an empty list and the single-row parser returns
    // no row. A row with rank 0 is still a row.
    EXPECT_FALSE(RankingData::Parsedata("[]"));
    ASSERT_TRUE(RankingData::Parsedata("[" + RowJson(0, "Me", 0) + "]"));
    EXPECT_EQ(RankingData::Parsedata("[" + RowJson(0, "Me", 0) + "]")->rank, "0");

    // A piece that is no row is logged and left out; the others stay.
    const auto mixed = RankingData::ParsedataList("[" + RowJson(1, "Ann", 300) + ",{\"rank\":}]");
    ASSERT_EQ(mixed.size(), 1u);
    EXPECT_TRUE(log.Contains("A ranking row is not understood"));
}

TEST_F(RankingDataTest, ThePanelAsksForTwentyRowsAndTakesTheOwnRowOffTheList) {
    // The outer optional tells whether the callback ran, the inner one whether it brought an own
    // row. One level could not tell "not called" from "no own row".
    std::optional<std::optional<Row>> own;
    RankingData::GetRankingData("57", "s1", 15, [&](bool success, std::optional<Row> row) {
        EXPECT_TRUE(success);
        own = row;
    });
    ASSERT_EQ(http->sent.size(), 1u);
    // The request goes out with a limit of 20, although the call passes 15.
    EXPECT_EQ(http->Request(0).url, "http://dev.test:8080/song/record?user_id=57&song_id=s1&skip=0&limit=20");
    // Six rows arrive: ranks 1 to 5 and the own row with rank 12. The last one carries the asker's
    // id, so it is taken off, leaving valid indices 0 to 4; index 5 and -1 give null.
    http->AnswerOk(0, Reply(1, 5, 12));
    Frames(2);
    ASSERT_TRUE(own && *own);
    EXPECT_EQ((*own)->rank, "12");
    ASSERT_TRUE(RankingData::mListRankingData());
    EXPECT_EQ(RankingData::mListRankingData()->size(), 5u) << "the own row is not listed among the ranks";
    EXPECT_EQ(RankingData::GetRankingInfo(4)->rank, "5");
    EXPECT_EQ(RankingData::GetRankingInfo(5), nullptr);
    ASSERT_TRUE(RankingData::mPlayerInfo());
    EXPECT_EQ(RankingData::mPlayerInfo()->user_name, "Me");
    EXPECT_EQ(RankingData::GetRankingInfo(-1), nullptr);

    // A server that does not know the asker sends no own row: its last row is a stranger's.
    own.reset();
    RankingData::GetRankingData("57", "s1", 15, [&](bool, std::optional<Row> row) { own = row; });
    http->AnswerOk(1, Reply(1, 3, std::nullopt));
    Frames(2);
    ASSERT_TRUE(own);
    EXPECT_FALSE(*own);
    // The own row of the previous load must not linger when the new reply has none.
    EXPECT_FALSE(RankingData::mPlayerInfo());
    EXPECT_EQ(RankingData::mListRankingData()->size(), 3u);
    // The last row belongs to "u3" and not to the asker, so it has to stay in the list.
    EXPECT_EQ(RankingData::GetRankingInfo(2)->user_name, "P3");

    // Ranked among the rows sent: the own row comes twice and is taken off the end only.
    RankingData::GetRankingData("57", "s1", 15, [&](bool, std::optional<Row> row) { own = row; });
    // Player 57 is both first and last here. Two of the three rows remain, because removing every
    // row with that id would also take the first rank off the list.
    http->AnswerOk(2, R"({"head":{"code":200,"msg":"success"},"data":[)" + RowJson(1, "Me", 5, "57") + "," +
                          RowJson(2, "P2", 4) + "," + RowJson(1, "Me", 5, "57") + R"(],"result":null})");
    Frames(2);
    ASSERT_TRUE(own && *own);
    EXPECT_EQ(RankingData::mListRankingData()->size(), 2u);

    // A failed load keeps the rows shown before.
    bool failed = false;
    RankingData::GetRankingData("57", "s1", 15, [&](bool success, std::optional<Row>) { failed = !success; });
    // The HTTP status is 200 and the failure is told by the code in the head alone, so success has
    // to be judged from the body.
    http->AnswerOk(3, R"({"head":{"code":400,"msg":"bad request"},"data":null,"result":null})");
    Frames(2);
    EXPECT_TRUE(failed);
    EXPECT_EQ(RankingData::mListRankingData()->size(), 2u);
}

TEST_F(RankingDataTest, TheStripIsCentredOnTheOwnRank) {
    // The skip is the centre rank less six, but not below 0. Rank 40 gives 34, so the eleven rows
    // run from 35 to 45 with 40 in the middle. Rank 3 would give -3 and becomes 0. Without an own
    // row the centre is 10, so the skip is 4 and the first row shown is rank 5.
    const struct {
        const char* name;
        std::optional<int> ownRank;  // none: no own row comes back
        const char* skip;
        int firstShown;
    } cases[] = {
        {"ranked 3", 3, "0", 1},
        {"ranked 40", 40, "34", 35},
        {"unknown to the server", std::nullopt, "4", 5},
        {"no record yet", 0, "0", 1},
    };
    for (const auto& c : cases) {
        // Makes the indices start at 0 again for each case. No answer may be waiting at this
        // point, since the fake finds its request by index; the frames at the end of the last case
        // have delivered them.
        http->sent.clear();
        std::optional<bool> loaded;
        RankingData::GetSmallRanking("57", "s1", [&](bool success) { loaded = success; });
        ASSERT_EQ(http->sent.size(), 1u) << c.name;
        // The strip loads in two steps. This first request has a limit of 0 and brings back just
        // the own row, whose rank decides the skip of the second.
        EXPECT_EQ(http->Request(0).url,
                  "http://dev.test:8080/song/record?user_id=57&song_id=s1&skip=0&limit=0");
        // Rank 0 is a value and gives an own row with rank "0"; an empty optional gives no rows at
        // all. The two lead to different strips.
        http->AnswerOk(0, c.ownRank ? Reply(1, 0, *c.ownRank)
                                    : R"({"head":{"code":200,"msg":"success"},"data":[],"result":null})");
        Frames(2);
        ASSERT_EQ(http->sent.size(), 2u) << c.name;
        EXPECT_EQ(http->Request(1).url,
                  std::string("http://dev.test:8080/song/record?user_id=57&song_id=s1&skip=") + c.skip +
                      "&limit=11")
            << c.name;
        http->AnswerOk(1, Reply(c.firstShown, c.firstShown + 10, c.ownRank));
        Frames(2);
        // The optional equals true only if the callback ran and reported success, so a callback
        // that did not come also fails here.
        EXPECT_EQ(loaded, true) << c.name;
        ASSERT_NE(RankingData::GetSmallRankingData(0), nullptr);
        EXPECT_EQ(RankingData::GetSmallRankingData(0)->rank, std::to_string(c.firstShown)) << c.name;
        EXPECT_EQ(RankingData::GetSmallRankingData(10)->rank, std::to_string(c.firstShown + 10)) << c.name;
        // Eleven ranks fill indices 0 to 10. The own row sent after them would be index 11 if it
        // were not taken off.
        EXPECT_EQ(RankingData::GetSmallRankingData(11), nullptr) << c.name << ": the own row is not a cell";
    }
    EXPECT_EQ(RankingData::StripCentre(std::nullopt), 10);
}

TEST_F(RankingDataTest, PanelRowsShowTheirPositionAndTheTopThreePictures) {
    // The rows are set directly, with no request. The fourth repeats rank 3 and the fifth has rank
    // 0, so a cell that showed the received rank would differ from one that shows the position.
    RankingData::mListRankingData() = RankingData::ParsedataList(
        "[" + RowJson(1, "Ann", 1234567) + "," + RowJson(2, "Bob", 900) + "," + RowJson(3, "Cy", 800) + "," +
        RowJson(3, "Di", 800) + "," + RowJson(0, "Me", 0) + "]");
    RankItemCallBack& cell = Cell(false);
    // Saved before the first fill, because row 0 changes the colour and the same cell is used
    // again for the later rows.
    const engine::Color plain = cell.mPlayerNmae->color;

    cell.ScrollCellIndex(0);
    EXPECT_EQ(cell.gameObject().Name(), "RankItem0");
    EXPECT_TRUE(cell.mImg_rank->ActiveSelf());
    EXPECT_FALSE(cell.mText_rank->gameObject().ActiveSelf());
    EXPECT_EQ(RankPicture(cell).sprite, first);
    EXPECT_EQ(cell.mPlayerNmae->color.b, 72 / 255.0f);
    EXPECT_EQ(cell.mPlayerNmae->text, "Ann");
    EXPECT_EQ(cell.mPlayerScore->text, "1,234,567 pts");
    // The rank text is filled in even while its object is hidden behind the picture.
    EXPECT_EQ(cell.mText_rank->text, "1");

    cell.ScrollCellIndex(1);
    EXPECT_EQ(RankPicture(cell).sprite, second);
    EXPECT_EQ(cell.mPlayerNmae->color.b, plain.b) << "a recycled cell loses the leader's colour";
    cell.ScrollCellIndex(2);
    EXPECT_EQ(RankPicture(cell).sprite, third);

    // From the fourth line on: the position as the rank text, whatever rank the row has.
    cell.ScrollCellIndex(3);
    EXPECT_FALSE(cell.mImg_rank->ActiveSelf());
    EXPECT_TRUE(cell.mText_rank->gameObject().ActiveSelf());
    // Index 3 shows "4" although its row says rank 3, and index 4 shows "5" although its row says
    // 0.
    EXPECT_EQ(cell.mText_rank->text, "4");
    cell.ScrollCellIndex(4);
    EXPECT_EQ(cell.mText_rank->text, "5");
    EXPECT_EQ(cell.mPlayerNmae->text, "Me");

    // Past the rows: left as it was.
    cell.ScrollCellIndex(5);
    EXPECT_EQ(cell.mPlayerNmae->text, "Me");
    // The object takes the new index in its name even when there is no such row; the texts it
    // shows stay those of index 4.
    EXPECT_EQ(cell.gameObject().Name(), "RankItem5");
}

TEST_F(RankingDataTest, StripCellsShowTheRankAsReceived) {
    RankingData::mSmallRankingList() = RankingData::ParsedataList(
        "[" + RowJson(1, "Ann", 1234) + "," + RowJson(2, "Bob", 900) + "," + RowJson(12, "Me", 800) + "]");
    RankItemCallBack& cell = Cell(true);
    // The glow belongs to the first rank. The cell is reused, so filling it with rank 2 has to
    // switch the glow off again.
    engine::GameObject& glow = *cell.gameObject().Find("img_first_bg");
    cell.ScrollCellIndex(0);
    EXPECT_TRUE(glow.ActiveSelf());
    EXPECT_EQ(RankPicture(cell).sprite, first);
    // The strip shows the points as they came, without the separators and the "pts" of the panel.
    EXPECT_EQ(cell.mPlayerScore->text, "1234");
    cell.ScrollCellIndex(1);
    EXPECT_FALSE(glow.ActiveSelf());
    EXPECT_EQ(RankPicture(cell).sprite, second);
    // The third cell holds rank 12. It shows the number and no picture, whereas the panel would
    // give index 2 the third picture: here the rank decides, not the position.
    cell.ScrollCellIndex(2);
    EXPECT_FALSE(cell.mImg_rank->ActiveSelf());
    EXPECT_TRUE(cell.mText_rank->gameObject().ActiveSelf());
    EXPECT_EQ(cell.mText_rank->text, "12");
    EXPECT_EQ(cell.mPlayerNmae->text, "Me");
    EXPECT_TRUE(http->sent.empty()) << "no avatar, nothing downloaded";
}

TEST_F(RankingDataTest, AnAvatarShowsItsLowerLeftCorner) {
    RankingData::mSmallRankingList() = RankingData::ParsedataList(
        R"([{"rank":"5","user_name":"Ann","avatar":"http://pictures.test/a.png","point":"1"}])");
    RankItemCallBack& cell = Cell(true);
    cell.ScrollCellIndex(0);
    ASSERT_EQ(http->sent.size(), 1u);
    EXPECT_EQ(http->Request(0).url, "http://pictures.test/a.png");
    // The picture's address comes from the row, and the request to it carries no headers.
    EXPECT_TRUE(http->Request(0).headers.empty());
    const std::filesystem::path file = FOURBEAT_ASSETS "/Resources/UI/rank_first.png";
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto source = engine::Texture::LoadFromFile(file);
    // The picture must be taller than 58 pixels. At exactly 58 the upper and lower corner would be
    // the same area and the test could not tell them apart.
    ASSERT_TRUE(source && source->Height() > 58);
    http->AnswerOk(0, bytes);
    Frames(3);
    const auto& shown = cell.gameObject().Find("img_player_icon")->GetComponent<engine::Image>()->sprite;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Width(), 58);
    EXPECT_EQ(shown->Height(), 58);
    // Rows are counted from the top, so the lowest 58 begin at the height less 58: in a picture
    // 100 pixels high that is row 42.
    const int top = source->Height() - 58;
    // Three corners and a point inside are compared, which reveals a shifted or mirrored cut if
    // the picture differs there.
    for (const auto& [x, y] : {std::pair{0, 0}, {57, 57}, {30, 20}, {57, 0}}) {
        const engine::Color want = source->Pixel(x, top + y);
        const engine::Color got = shown->Pixel(x, y);
        EXPECT_EQ(got.r, want.r) << x << "," << y;
        EXPECT_EQ(got.a, want.a) << x << "," << y;
    }

    // A failed download keeps the picture.
    cell.ScrollCellIndex(0);
    // Filling the cell again sends a new request for the same address, so this answer goes to
    // index 1.
    http->AnswerHttpError(1, 404);
    Frames(3);
    EXPECT_EQ(cell.gameObject().Find("img_player_icon")->GetComponent<engine::Image>()->sprite, shown);
}

}  // namespace
