#pragma once
// Scores and rankings: each user's best per song, kept in the store and mirrored in memory by
// one ranking board per song (plus the total, crown and speed boards), so a rank is O(log n).

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/RankingBoard.h"
#include "server/Reply.h"
#include "server/ServerStore.h"
#include "server/SongCatalogue.h"
#include "server/TokenBook.h"
#include "server/UserDirectory.h"
#include "server/Validation.h"
#include "server/WorkerPool.h"

namespace server {

class ScoreService {
public:
    // Scores are recorded only for the songs of catalogue.
    ScoreService(ServerStore& store, TokenBook& tokens, const UserDirectory& users, SongCatalogue catalogue);

    // Builds the song and total boards from the store; false when it cannot be read.
    bool LoadScores();
    // Builds the crown and speed boards from the directory of users, once that is loaded.
    void LoadStandings();

    // POST /song/record: user_id, song_id (of the catalogue), action (0: keep the better of old
    // and new), point. Answered at once or, when the score is a new best, once it is durable
    // (from a thread of the service's own); the boards change only then.
    void RecordScore(const Fields& fields, const std::string& token, std::function<void(Reply)> answer);
    // GET /song/record: user_id, song_id, skip, limit[, is_fan]; rows then the user's own row.
    Reply SongRanking(const Fields& fields);
    // GET /song/record/all, /rank/award, /rank/speed: user_id, skip, limit, is_fan.
    Reply TotalRanking(const Fields& fields);
    Reply CrownRanking(const Fields& fields);
    Reply SpeedRanking(const Fields& fields);

    // Keeps the crown and speed boards in step with a profile update.
    void SetStanding(int64_t userId, int64_t crown, int64_t speed);
    // The user's rank (0 = none) and total over all songs.
    std::pair<int64_t, int64_t> TotalStanding(int64_t userId);

private:
    enum class Board { Total, Crown, Speed };
    // A new best whose write has an outcome, waiting to be put on the boards and answered.
    struct Settled {
        ScoreRecord record;
        bool durable = false;
        std::function<void(Reply)> answer;
    };
    // A user's best on a song and its rank there.
    struct Standing {
        int64_t point = 0;
        int64_t rank = 0;
    };

    Reply BoardRanking(const Fields& fields, Board which);
    // Rows ranked skip+1..skip+limit of board (may be null) and then the user's own row.
    Reply RankingReply(const RankingBoard* board, std::optional<int64_t> userId, size_t skip, size_t limit,
                       std::shared_lock<std::shared_mutex>& lock);
    static void SetOrRemove(RankingBoard& board, int64_t userId, int64_t value);
    // Queues a settled write for the applier; the first of a batch wakes it.
    void Settle(Settled settled);
    // Puts every settled best on the boards under one lock, then answers them.
    void ApplySettled();
    // Puts a durable best on its song's board and the total board, unless a better one got
    // there first; the user's standing on the song after it. Holds the lock.
    Standing ApplyScore(const ScoreRecord& record);
    static Reply RecordReply(int64_t userId, const std::string& song, Standing standing);

    ServerStore& store;
    TokenBook& tokens;
    const UserDirectory& users;
    const SongCatalogue catalogue;
    std::shared_mutex mutex;  // readers share the boards; writers hold it only to change them
    std::unordered_map<std::string, RankingBoard> songs;
    RankingBoard totals;  // ties: the user who reached the total first
    RankingBoard crowns;  // ties: lower user id
    RankingBoard speeds;
    std::atomic<uint64_t> nextSeq{1};
    std::mutex settledMutex;
    std::vector<Settled> settled;
    // Settled writes are applied here, not on the store's writer: that thread only commits.
    // Declared last so that it goes first, with what it was given done.
    WorkerPool applier{1, SIZE_MAX};
};

}  // namespace server
