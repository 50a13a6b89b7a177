#pragma once
// Scores and rankings: each user's best per song, kept in the store and put on the ranking
// boards once durable.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/HttpMessage.h"
#include "server/Rankings.h"
#include "server/ReplayReferee.h"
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
    // Scores are recorded only for the songs of catalogue; the referee checks their replays,
    // which an upload must carry when requireReplays is set.
    ScoreService(ServerStore& store, TokenBook& tokens, const UserDirectory& users, Rankings& rankings,
                 SongCatalogue catalogue, const ReplayReferee& referee, bool requireReplays);

    // POST /song/record: user_id, song_id (of the catalogue), action (0: keep the better of old
    // and new), point, and replay (base64url of the replay file; required with requireReplays).
    // A replay that earns another point, or is of another chart, is refused with 422. Answered at
    // once or, when the score is a new best, once it is durable (from a thread of the service's
    // own); the boards change only then, and a new best's replay is kept with it.
    void RecordScore(const Fields& fields, const std::string& token, std::function<void(Reply)> answer);
    // GET /song/record: user_id, song_id, skip, limit[, is_fan]; rows then the user's own row.
    Reply SongRanking(const Fields& fields);
    // GET /song/replay: user_id, song_id: the replay file kept with that user's best on the song.
    HttpReply Replay(const Fields& fields);
    // GET /song/record/all, /rank/award, /rank/speed: user_id, skip, limit, is_fan.
    Reply TotalRanking(const Fields& fields);
    Reply CrownRanking(const Fields& fields);
    Reply SpeedRanking(const Fields& fields);

private:
    // A new best whose write has an outcome, waiting to be put on the boards and answered.
    struct Settled {
        ScoreRecord record;
        std::string replay;  // base64url, as uploaded; empty: none
        bool durable = false;
        std::function<void(Reply)> answer;
    };

    Reply BoardRanking(const Fields& fields, BoardKind which);
    // Rows ranked skip+1..skip+limit of the board and then the user's own row.
    Reply RankingReply(const BoardName& board, std::optional<int64_t> userId, size_t skip, size_t limit);
    // Queues a settled write for the applier; the first of a batch wakes it.
    void Settle(Settled settled);
    // Puts every settled best on the boards at once, then answers them.
    void ApplySettled();
    static Reply RecordReply(int64_t userId, const std::string& song, Standing standing);

    ServerStore& store;
    TokenBook& tokens;
    const UserDirectory& users;
    Rankings& rankings;
    const SongCatalogue catalogue;
    const ReplayReferee& referee;
    const bool requireReplays;
    std::mutex settledMutex;
    std::vector<Settled> settled;
    // Settled writes are applied here, not on the store's writer: that thread only commits.
    // Declared last so that it goes first, with what it was given done.
    WorkerPool applier{1, SIZE_MAX};
};

}  // namespace server
