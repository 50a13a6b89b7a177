// Ranking pages read through one server while others change the board: each server keeps the
// top rows it has read, and no read ever shows a page older than the last acknowledged change,
// whether that change came through another server, Redis lost the board, or it is being rebuilt.

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/SharedStoreFixture.h"

namespace server_test {
namespace {

// The board as the players' bests make it: higher first, then the one reached earlier.
struct Best {
    std::string userId;
    int64_t point = 0;
    int reached = 0;
};

class BoardModel {
public:
    void Set(const std::string& userId, int64_t point) {
        const auto found =
            std::find_if(bests.begin(), bests.end(), [&](const Best& b) { return b.userId == userId; });
        if (found == bests.end()) {
            bests.push_back({userId, point, ++clock});
        } else if (point > found->point) {
            *found = {userId, point, ++clock};
        }
        std::sort(bests.begin(), bests.end(), [](const Best& a, const Best& b) {
            return a.point != b.point ? a.point > b.point : a.reached < b.reached;
        });
    }
    // "user:point" of ranks skip+1 .. skip+limit.
    std::vector<std::string> Page(size_t skip, size_t limit) const {
        std::vector<std::string> rows;
        for (size_t i = skip; i < std::min(bests.size(), skip + limit); ++i)
            rows.push_back(bests[i].userId + ":" + std::to_string(bests[i].point));
        return rows;
    }
    std::string RankOf(const std::string& userId) const {
        for (size_t i = 0; i < bests.size(); ++i)
            if (bests[i].userId == userId) return std::to_string(i + 1);
        return "0";
    }

private:
    std::vector<Best> bests;
    int clock = 0;
};

// The rows of a ranking answer as "user:point", the own row left off.
std::vector<std::string> Shown(const std::vector<nlohmann::json>& rows) {
    std::vector<std::string> shown;
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        shown.push_back(rows[i]["user_id"].get<std::string>() + ":" + rows[i]["point"].get<std::string>());
    return shown;
}

class SharedRankingPagesTest : public SharedStoreTest {
protected:
    std::vector<nlohmann::json> Page(Node& node, const std::string& userId, size_t skip, size_t limit) {
        const auto res =
            node.client->Get(("/song/record?user_id=" + userId + "&song_id=s1&skip=" + std::to_string(skip) +
                              "&limit=" + std::to_string(limit))
                                 .c_str());
        if (!res || res->status != 200) {
            ADD_FAILURE() << "page: " << (res ? res->body : "no answer");
            return {};
        }
        const auto reply = nlohmann::json::parse(res->body);
        return std::vector<nlohmann::json>(reply["data"].begin(), reply["data"].end());
    }
};

TEST_F(SharedRankingPagesTest, ABestUploadedThroughOneServerIsInTheVeryNextReadOfAnother) {
    Node a = StartNode();
    Node b = StartNode();
    std::vector<Player> players;
    BoardModel model;
    for (int i = 0; i < 6; ++i) {
        players.push_back(NewPlayer(i % 2 ? a : b, "p" + std::to_string(i)));
        if (i == 5) break;  // the last one comes later
        ASSERT_EQ(Upload(a, players[i], "s1", 100 * (5 - i)), 200);
        model.Set(players[i].id, 100 * (5 - i));
    }
    struct Step {
        size_t player;
        int64_t point;
        const char* what;
    };
    const Step steps[] = {
        {4, 600, "from the last rank to the first"},
        {3, 500, "equal to the second's point, reached later: ranked after it"},
        {2, 350, "a best that moves no row of the top pages"},
        {5, 450, "a new player between the rows"},
        {1, 550, "into the second rank, moving the rows below"},
        {0, 550, "up to a point another reached first: ranked after it"},
        {0, 100, "a lower upload changes nothing"},
    };
    const struct { size_t skip, limit; } pages[] = {{0, 3}, {1, 2}, {3, 10}};
    for (const Step& step : steps) {
        const Player& mover = players[step.player];
        // A reads (and may keep) each page before B's upload.
        for (const auto& page : pages) Page(a, mover.id, page.skip, page.limit);
        ASSERT_EQ(Upload(b, mover, "s1", step.point), 200) << step.what;
        model.Set(mover.id, step.point);
        for (const auto& page : pages) {
            const auto rows = Page(a, mover.id, page.skip, page.limit);
            ASSERT_FALSE(rows.empty()) << step.what;
            EXPECT_EQ(Shown(rows), model.Page(page.skip, page.limit))
                << step.what << " (skip " << page.skip << ", limit " << page.limit << ")";
            EXPECT_EQ(rows.back()["rank"], model.RankOf(mover.id)) << step.what;
        }
    }
}

TEST_F(SharedRankingPagesTest, ACrownThatFallsThroughOneServerLeavesTheTopOfAnotherAtOnce) {
    Node a = StartNode();
    Node b = StartNode();
    const Player high = NewPlayer(a, "c1");
    const Player low = NewPlayer(a, "c2");
    const auto setCrown = [&](Node& node, const Player& player, int crown) {
        return Post(node, "/userupdate",
                    "user_id=" + player.id + "&user_name=Abc&avatar=&coin=0&crown=" + std::to_string(crown) +
                        "&star=0&speed=0&is_vip=0&level=0&diamond=0&physicalpower=0&unlockball=&unlockmusic=&"
                        "user_data=",
                    player.token)
            ->status;
    };
    const auto crownRows = [&](Node& node) {
        const auto res =
            node.client->Get(("/rank/award?user_id=" + low.id + "&skip=0&limit=5&is_fan=0").c_str());
        if (!res || res->status != 200) return std::vector<std::string>{"no answer"};
        const auto reply = nlohmann::json::parse(res->body);
        return Shown(std::vector<nlohmann::json>(reply["data"].begin(), reply["data"].end()));
    };
    ASSERT_EQ(setCrown(a, high, 9), 200);
    ASSERT_EQ(setCrown(a, low, 5), 200);
    EXPECT_EQ(crownRows(a), (std::vector<std::string>{high.id + ":9", low.id + ":5"}));
    ASSERT_EQ(setCrown(b, high, 2), 200);
    EXPECT_EQ(crownRows(a), (std::vector<std::string>{low.id + ":5", high.id + ":2"}));
    ASSERT_EQ(setCrown(b, high, 0), 200);
    EXPECT_EQ(crownRows(a), (std::vector<std::string>{low.id + ":5"}));
}

// Redis loses the board between two reads of one server while another takes a new best: the
// second read, and every read after the rebuild, shows it; the page kept from before never comes back.
TEST_F(SharedRankingPagesTest, ABoardLostBetweenTwoReadsGivesNoKeptPage) {
    const struct {
        const char* what;
        bool restart;
    } faults[] = {{"flushed", false}, {"restarted empty", true}};
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.what);
        Flush();
        database += fault.restart ? "r" : "f";
        ASSERT_TRUE(postgres->CreateDatabase(database));
        Node a = StartNode();
        Node b = StartNode();
        const Player first = NewPlayer(a, "f1");
        const Player second = NewPlayer(a, "f2");
        ASSERT_EQ(Upload(a, first, "s1", 500), 200);
        ASSERT_EQ(Upload(a, second, "s1", 400), 200);
        const std::vector<std::string> before{first.id + ":500", second.id + ":400"};
        // A keeps the page under the version a rebuild gave it, no write after: the case where a
        // rebuild that reused versions would hand the old page back. The first upload's rebuild
        // is over before the flush.
        ASSERT_TRUE(BoardIsBack("s1"));
        Flush();
        EXPECT_EQ(Shown(Page(a, first.id, 0, 5)), before);
        ASSERT_TRUE(BoardIsBack("s1"));
        EXPECT_EQ(Shown(Page(a, first.id, 0, 5)), before);
        EXPECT_EQ(Shown(Page(a, first.id, 0, 5)), before);
        if (fault.restart) {
            redis->Kill();
            ASSERT_TRUE(redis->Start());
        } else {
            Flush();
        }
        const Player third = NewPlayer(b, "f3");
        ASSERT_EQ(Upload(b, third, "s1", 900), 200);
        const std::vector<std::string> after{third.id + ":900", first.id + ":500", second.id + ":400"};
        // Reads find the board gone (and start its rebuild) or rebuilt: either way they show the new best.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (RedisSays({"EXISTS", "fourbeat:song:s1:ready"}) != "1\n" &&
               std::chrono::steady_clock::now() < deadline) {
            EXPECT_EQ(Shown(Page(a, first.id, 0, 5)), after);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_TRUE(BoardIsBack("s1"));
        EXPECT_EQ(Shown(Page(a, first.id, 0, 5)), after);
        EXPECT_EQ(Shown(Page(b, first.id, 0, 5)), after);
        EXPECT_EQ(Page(a, first.id, 0, 5).back()["rank"], "2");
    }
}

// Many reads through three servers find the board gone: each is answered right while it is
// rebuilt, once, and after.
TEST_F(SharedRankingPagesTest, ReadsWhileTheBoardIsRebuiltAreRightAndOneServerRebuildsIt) {
    Node nodes[3] = {StartNode(), StartNode(), StartNode()};
    std::vector<Player> players;
    BoardModel model;
    for (int i = 0; i < 40; ++i) {
        players.push_back(NewPlayer(nodes[i % 3], "r" + std::to_string(i)));
        const int64_t point = 10 * (i % 13) + 1;  // many equal points
        ASSERT_EQ(Upload(nodes[i % 3], players.back(), "s1", point), 200);
        model.Set(players.back().id, point);
    }
    // The first upload found no board and had it built: only the rebuilds after the flush count.
    ASSERT_TRUE(BoardIsBack("s1"));
    size_t logged[3];
    for (int n = 0; n < 3; ++n) logged[n] = nodes[n].process->Output().size();
    Flush();
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::vector<std::string> wrong(6);
    std::vector<std::thread> readers;
    for (size_t r = 0; r < wrong.size(); ++r) {
        readers.emplace_back([&, r] {
            Node own;
            own.client = std::make_unique<httplib::Client>("127.0.0.1", nodes[r % 3].port);
            for (size_t i = r; !stop; i += wrong.size()) {
                const Player& asker = players[i % players.size()];
                const auto rows = Page(own, asker.id, 0, 10);
                ++reads;
                if (!wrong[r].empty()) continue;
                if (rows.empty() || Shown(rows) != model.Page(0, 10))
                    wrong[r] = "page for " + asker.id;
                else if (rows.back()["rank"] != model.RankOf(asker.id))
                    wrong[r] = "rank of " + asker.id + ": " + rows.back()["rank"].get<std::string>();
            }
        });
    }
    const bool back = BoardIsBack("s1");
    const int readBefore = reads;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop = true;
    for (std::thread& t : readers) t.join();
    EXPECT_TRUE(back);
    EXPECT_GT(reads.load(), readBefore) << "no read after the rebuild";
    for (size_t r = 0; r < wrong.size(); ++r) EXPECT_EQ(wrong[r], "") << "reader " << r;
    int rebuilds = 0;
    for (int n = 0; n < 3; ++n) {
        const std::string log = nodes[n].process->Output().substr(logged[n]);
        for (size_t at = log.find("rebuilding the board fourbeat:song:s1"); at != std::string::npos;
             at = log.find("rebuilding the board fourbeat:song:s1", at + 1))
            ++rebuilds;
    }
    EXPECT_EQ(rebuilds, 1);
}

}  // namespace
}  // namespace server_test
