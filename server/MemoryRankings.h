#pragma once
// The boards of one server, in its memory: built from the store at start and changed after
// every durable write, so a rank read is O(log n) and touches no database.

#include <atomic>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "server/RankingBoard.h"
#include "server/Rankings.h"
#include "server/UserDirectory.h"

namespace server {

class MemoryRankings : public Rankings {
public:
    // Load reads users from the store too, beside the scores: the crown and speed boards come
    // from them.
    MemoryRankings(ServerStore& store, UserDirectory& users);

    bool Load() override;
    std::optional<Standing> KeptBest(int64_t userId, const std::string& songId, int64_t point) override;
    uint64_t NextSeq() override;
    std::vector<std::optional<Standing>> Apply(const std::vector<ScoreRecord>& records) override;
    void SetStanding(int64_t userId, int64_t crown, int64_t speed) override;
    std::optional<BoardPage> Page(const BoardName& board, std::optional<int64_t> userId, size_t skip,
                                  size_t limit) override;

private:
    bool LoadScores();
    void LoadStandings();
    // Holds the lock.
    Standing ApplyScore(const ScoreRecord& record);
    const RankingBoard* Find(const BoardName& board) const;
    static void SetOrRemove(RankingBoard& board, int64_t userId, int64_t value);

    ServerStore& store;
    UserDirectory& users;
    std::shared_mutex mutex;  // readers share the boards; writers hold it only to change them
    std::unordered_map<std::string, RankingBoard> songs;
    RankingBoard totals;  // ties: the user who reached the total first
    RankingBoard crowns;  // ties: lower user id
    RankingBoard speeds;
    std::atomic<uint64_t> nextSeq{1};
};

}  // namespace server
