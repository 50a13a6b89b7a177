#pragma once
// Scores and rankings: each user's best per song, kept in the store and mirrored in memory by
// one ranking board per song (plus the total, crown and speed boards), so a rank is O(log n).

#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "server/RankingBoard.h"
#include "server/Reply.h"
#include "server/ServerStore.h"
#include "server/SongCatalogue.h"
#include "server/TokenBook.h"
#include "server/UserDirectory.h"
#include "server/Validation.h"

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
    // and new), point.
    Reply RecordScore(const Fields& fields, const std::string& token);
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

    Reply BoardRanking(const Fields& fields, Board which);
    // Rows ranked skip+1..skip+limit of board (may be null) and then the user's own row.
    Reply RankingReply(const RankingBoard* board, std::optional<int64_t> userId, size_t skip, size_t limit,
                       std::shared_lock<std::shared_mutex>& lock);
    static void SetOrRemove(RankingBoard& board, int64_t userId, int64_t value);

    ServerStore& store;
    TokenBook& tokens;
    const UserDirectory& users;
    const SongCatalogue catalogue;
    std::shared_mutex mutex;  // readers share the boards; writers hold it only to change them
    std::unordered_map<std::string, RankingBoard> songs;
    RankingBoard totals;  // ties: the user who reached the total first
    RankingBoard crowns;  // ties: lower user id
    RankingBoard speeds;
    uint64_t nextSeq = 1;
};

}  // namespace server
