/*
 * Keeps the rankings in memory, one board per song plus boards for totals, crowns and speeds, all
 * behind one shared mutex. A score that beats the user's standing goes to the store; once that
 * reports back, Settle queues it and ApplySettled updates the boards and sends the answer. Any
 * other valid score is answered at once. Ranking requests copy their rows under a shared lock and
 * write the JSON after releasing it. LoadScores and LoadStandings fill the boards from the store
 * and the user directory.
 */
#include "server/ScoreService.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_set>

namespace server {

namespace {

struct PageRequest {
    std::optional<int64_t> userId;  // empty: a request made before the client has an account
    size_t skip = 0;
    size_t limit = 0;
};

// Reads user_id (may be empty), skip and limit, and is_fan (required or optional, 0 or 1).
std::optional<PageRequest> ReadPage(const Fields& fields, bool fanRequired) {
    const std::string* user = SingleField(fields, "user_id");
    const std::string* skip = SingleField(fields, "skip");
    const std::string* limit = SingleField(fields, "limit");
    const std::string* fan = SingleField(fields, "is_fan");
    if (!user || !skip || !limit) return std::nullopt;
    // When SingleField gives no is_fan, the request still fails if the field is required or is
    // present in the form, so an unusable value is not taken for a missing one.
    if (fan ? !ParseInteger(*fan, 0, 1) : (fanRequired || fields.count("is_fan") > 0)) return std::nullopt;
    PageRequest page;
    if (!user->empty()) {
        // Empty text means no user, but text that is not a valid id refuses the request.
        page.userId = ParseUserId(*user);
        if (!page.userId) return std::nullopt;
    }
    const auto skipValue = ParseInteger(*skip, 0, MaxCount);
    const auto limitValue = ParseInteger(*limit, 0, MaxLimit);
    if (!skipValue || !limitValue) return std::nullopt;
    page.skip = static_cast<size_t>(*skipValue);
    page.limit = static_cast<size_t>(*limitValue);
    return page;
}

}  // namespace

ScoreService::ScoreService(ServerStore& s, TokenBook& t, const UserDirectory& u, SongCatalogue songs)
    : store(s), tokens(t), users(u), catalogue(std::move(songs)) {}

bool ScoreService::LoadScores() {
    std::unique_lock lock(mutex);
    struct Total {
        int64_t sum = 0;
        uint64_t reached = 0;
    };
    // Collected first and built in one pass per board: one sort each, no search per score.
    std::unordered_map<std::string, std::vector<RankKey>> songKeys;
    std::unordered_map<int64_t, Total> sums;
    uint64_t seq = 1;
    const bool scoresOk = store.ForEachScore([&](const ScoreRecord& score) {
        songKeys[score.songId].push_back(RankKey{score.point, score.seq, score.userId});
        Total& total = sums[score.userId];
        total.sum += score.point;
        // A total takes the highest sequence number among its scores, the one that completed it:
        // 500 at number 3 and 700 at number 8 give 1200 reached at 8.
        total.reached = std::max(total.reached, score.seq);
        seq = std::max(seq, score.seq + 1);
    });
    // Numbering goes on above every stored score, or from 1 when there are none.
    nextSeq = seq;
    songs.clear();
    for (auto& [songId, keys] : songKeys) {
        songs[songId].Load(std::move(keys));
        keys = {};
    }
    std::vector<RankKey> totalKeys;
    totalKeys.reserve(sums.size());
    for (const auto& [userId, total] : sums) totalKeys.push_back(RankKey{total.sum, total.reached, userId});
    sums.clear();
    totals.Load(std::move(totalKeys));
    // The boards are built from whatever scores were delivered, even when this is false.
    return scoresOk;
}

void ScoreService::LoadStandings() {
    std::vector<RankKey> crownKeys;
    std::vector<RankKey> speedKeys;
    users.ForEachStanding([&](int64_t userId, int64_t crown, int64_t speed) {
        // Zero means no place on the board, and the user id serves as tie counter. SetOrRemove
        // follows the same two rules, so loaded and later standings agree.
        if (crown > 0) crownKeys.push_back(RankKey{crown, static_cast<uint64_t>(userId), userId});
        if (speed > 0) speedKeys.push_back(RankKey{speed, static_cast<uint64_t>(userId), userId});
    });
    // Taken only after the keys are gathered, so readers wait for the two loads and not for the
    // walk through the directory.
    std::unique_lock lock(mutex);
    crowns.Load(std::move(crownKeys));
    speeds.Load(std::move(speedKeys));
}

void ScoreService::RecordScore(const Fields& fields, const std::string& token,
                               std::function<void(Reply)> answer) {
    const auto userId = UserIdField(fields, "user_id");
    const auto pointValue = IntegerField(fields, "point", 0, MaxPoint);
    const std::string* song = SingleField(fields, "song_id");
    if (!userId || !song || !IsIdentifier(*song) || !IntegerField(fields, "action", 0, 0) || !pointValue) {
        return answer(Failure(400, "bad request"));
    }
    if (!catalogue.Contains(*song)) return answer(Failure(404, "no such song"));
    if (!tokens.Belongs(*userId, token)) return answer(Failure(401, "unauthorized"));

    {
        // A shared lock is enough to look. A point equal to or below the standing needs no write
        // and gets the standing kept, so 800 after 900 is answered with 900.
        std::shared_lock lock(mutex);
        const auto songIt = songs.find(*song);
        const auto previous = songIt == songs.end() ? std::nullopt : songIt->second.Find(*userId);
        if (previous && previous->value >= *pointValue) {
            const Standing standing{previous->value, songIt->second.RankOf(*userId)};
            // The standing is already copied, so the callback runs without holding up the boards.
            lock.unlock();
            return answer(RecordReply(*userId, *song, standing));
        }
    }
    // Nothing waits for the commit: the store calls back once the batch it joined is on disk,
    // and the store keeps the higher point whatever the order of commits.
    ScoreRecord record{*userId, *song, *pointValue, nextSeq++};
    // The callback moves its record and answer out, so it can serve only one call. It also holds
    // this, so the service must outlive its pending saves.
    store.SaveScoreThen(record, [this, record, answer = std::move(answer)](bool durable) mutable {
        Settle(Settled{std::move(record), durable, std::move(answer)});
    });
}

void ScoreService::Settle(Settled write) {
    bool first = false;
    {
        std::lock_guard lock(settledMutex);
        // Only the write that finds the list empty posts a task; those that follow before the task
        // runs join its batch. Three such writes cost one post and one exclusive lock.
        first = settled.empty();
        settled.push_back(std::move(write));
    }
    if (first) applier.TryPost([this] { ApplySettled(); });
}

void ScoreService::ApplySettled() {
    std::vector<Settled> batch;
    {
        std::lock_guard lock(settledMutex);
        // Leaves the shared list empty, so the next write to settle posts a new task.
        batch.swap(settled);
    }
    // Slots of failed writes keep their default and are not read below.
    std::vector<Standing> standings(batch.size());
    {
        std::unique_lock lock(mutex);
        for (size_t i = 0; i < batch.size(); ++i) {
            if (batch[i].durable) standings[i] = ApplyScore(batch[i].record);
        }
    }
    // Answers go out after the boards' lock is released, in the order the writes settled.
    for (size_t i = 0; i < batch.size(); ++i) {
        const ScoreRecord& record = batch[i].record;
        batch[i].answer(batch[i].durable ? RecordReply(record.userId, record.songId, standings[i])
                                         : Failure(500, "server error"));
    }
}

// Changes the boards, so the caller must hold the mutex exclusively. A song's first score creates
// its board here.
ScoreService::Standing ScoreService::ApplyScore(const ScoreRecord& record) {
    RankingBoard& board = songs[record.songId];
    const auto previous = board.Find(record.userId);
    // Checked again because another score of the same user may have been applied since RecordScore
    // looked.
    if (!previous || previous->value < record.point) {
        board.Set(record.userId, record.point, record.seq);
        const auto total = totals.Find(record.userId);
        // The song's old point is swapped for the new one: a total of 5000 with 700 raised to 900
        // becomes 5200.
        const int64_t sum = (total ? total->value : 0) - (previous ? previous->value : 0) + record.point;
        totals.Set(record.userId, sum, record.seq);
    }
    // Read back from the board, so a score that came too late reports the higher standing. The
    // user has one by now in either case.
    return Standing{board.Find(record.userId)->value, board.RankOf(record.userId)};
}

Reply ScoreService::RecordReply(int64_t userId, const std::string& song, Standing standing) {
    nlohmann::ordered_json data;
    data["user_id"] = std::to_string(userId);
    data["song_id"] = song;
    data["point"] = std::to_string(standing.point);
    data["rank"] = std::to_string(standing.rank);
    return Success(data);
}

Reply ScoreService::SongRanking(const Fields& fields) {
    const std::string* song = SingleField(fields, "song_id");
    const auto page = ReadPage(fields, false);
    if (!song || !IsIdentifier(*song) || !page) return Failure(400, "bad request");
    std::shared_lock lock(mutex);
    const auto it = songs.find(*song);
    // A song without scores has no board; the reply then holds at most the requester's own row.
    // The lock goes along because the board may be read only while it is held.
    return RankingReply(it == songs.end() ? nullptr : &it->second, page->userId, page->skip, page->limit,
                        lock);
}

Reply ScoreService::TotalRanking(const Fields& fields) {
    return BoardRanking(fields, Board::Total);
}
Reply ScoreService::CrownRanking(const Fields& fields) {
    return BoardRanking(fields, Board::Crown);
}
Reply ScoreService::SpeedRanking(const Fields& fields) {
    return BoardRanking(fields, Board::Speed);
}

void ScoreService::SetStanding(int64_t userId, int64_t crown, int64_t speed) {
    std::unique_lock lock(mutex);
    SetOrRemove(crowns, userId, crown);
    SetOrRemove(speeds, userId, speed);
}

std::pair<int64_t, int64_t> ScoreService::TotalStanding(int64_t userId) {
    std::shared_lock lock(mutex);
    const auto total = totals.Find(userId);
    // Without a total this is rank 0 and sum 0.
    return {totals.RankOf(userId), total ? total->value : 0};
}

Reply ScoreService::BoardRanking(const Fields& fields, Board which) {
    const auto page = ReadPage(fields, true);
    if (!page) return Failure(400, "bad request");
    // No follower relation is kept, so is_fan=1 narrows the list to nothing but the own row.
    const bool fansOnly = *SingleField(fields, "is_fan") == "1";
    std::shared_lock lock(mutex);
    const RankingBoard& board = which == Board::Total ? totals : which == Board::Crown ? crowns : speeds;
    return RankingReply(&board, page->userId, page->skip, fansOnly ? 0 : page->limit, lock);
}

Reply ScoreService::RankingReply(const RankingBoard* board, std::optional<int64_t> userId, size_t skip,
                                 size_t limit, std::shared_lock<std::shared_mutex>& lock) {
    const std::vector<RankKey> rows = board ? board->Page(skip, limit) : std::vector<RankKey>{};
    const auto own = board && userId ? board->Find(*userId) : std::nullopt;
    const int64_t ownRank = board && userId ? board->RankOf(*userId) : 0;
    // Everything needed from the board has been copied, and it must not be touched from here on.
    // User lookups and text building then hold up no score updates.
    lock.unlock();

    std::string data = "[";
    UserProfile profile;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) data += ',';
        if (!users.Find(rows[i].userId, profile)) {
            // A ranked user without a profile keeps the row, with default values and the id. The
            // reset clears what the previous row left in the shared variable.
            profile = UserProfile{};
            profile.userId = rows[i].userId;
        }
        // Ranks follow from the position: with skip 20 the first row is 21.
        AppendUserRow(data, static_cast<int64_t>(skip + i + 1), profile, rows[i].value);
    }
    // The requester's own row comes last: rank "0" without a record, none for an unknown user.
    if (userId && users.Find(*userId, profile)) {
        if (!rows.empty()) data += ',';
        AppendUserRow(data, ownRank, profile, own ? own->value : 0);
    }
    data += ']';
    return SuccessText(data);
}

// Keeps users with nothing to rank off the board: a value that falls to zero removes the standing.
// The caller holds the mutex exclusively.
void ScoreService::SetOrRemove(RankingBoard& board, int64_t userId, int64_t value) {
    if (value > 0) {
        board.Set(userId, value, static_cast<uint64_t>(userId));
    } else {
        board.Remove(userId);
    }
}

}  // namespace server
