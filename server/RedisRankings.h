#pragma once
// The boards that every server over one PostgreSQL shares, in Redis. Each board is a sorted
// set scored by the value; its member packs the tie and the user id so that equal values rank
// as in memory (the earlier tie first, then the lower id), and a hash finds a user's member.
// PostgreSQL stays the source of truth: a board Redis does not hold (it restarted empty, was
// flushed or replaced) is rebuilt from it by one server, once, while every server answers
// from PostgreSQL meanwhile; a board whose change could not be written is rebuilt once Redis
// is back. Writes only ever raise a best, so a rebuild and uploads may run side by side.
// The marker's value is the board's version: a read sends the version of the page it holds
// and gets the rows only when they moved since, with the own standing read every time.

#include <mutex>
#include <set>
#include <string>

#include "server/BoardPageCache.h"
#include "server/PostgresStore.h"
#include "server/Rankings.h"
#include "server/RedisClient.h"
#include "server/WorkerPool.h"

namespace server {

class RedisRankings : public Rankings {
public:
    RedisRankings(PostgresStore& store, RedisClient& redis);

    // Nothing is read at start: boards come from Redis, or are rebuilt when first needed.
    bool Load() override { return true; }
    // From a whole board only; otherwise the upload goes to the store, which keeps the better one.
    std::optional<Standing> KeptBest(int64_t userId, const std::string& songId, int64_t point) override;
    uint64_t NextSeq() override { return 0; }
    std::vector<std::optional<Standing>> Apply(const std::vector<ScoreRecord>& records) override;
    void SetStanding(int64_t userId, int64_t crown, int64_t speed) override;
    std::optional<BoardPage> Page(const BoardName& board, std::optional<int64_t> userId, size_t skip,
                                  size_t limit) override;

    // The Redis key of a board's sorted set; its hash, marker and lock add ":who", ":ready"
    // and ":building".
    static std::string Key(const BoardName& board);

private:
    // How a write meets a user already on the board: kept when higher, or replaced.
    enum class Merge { Raise, Replace };

    RedisCommand SetCommand(const BoardName& board, const RankKey& key, Merge merge) const;
    // Starts the board's rebuild on this server unless one is running here already.
    void Rebuild(const BoardName& board);
    void RunRebuild(const BoardName& board);
    // Remembers boards that missed a change, and drops their markers once Redis is back.
    void MissedChange(const std::vector<BoardName>& boards);
    void DropMissed();

    PostgresStore& store;
    RedisClient& redis;
    const std::string setScript, pageScript, keptScript, finishScript;  // digests
    std::mutex mutex;
    std::set<std::string> rebuilding;  // keys of boards being rebuilt by this server
    std::set<std::string> missed;      // keys of boards whose marker must go
    BoardPageCache pages;
    WorkerPool rebuilder{2, SIZE_MAX};
};

}  // namespace server
