/*
 * Takes in scores and writes out ranking pages. An upload that is a new best passes through three
 * stages: RecordScore checks it and hands it to the store, the store's callback queues the outcome
 * through Settle, and ApplySettled, on the applier's single thread, puts the whole queue on the
 * boards and answers each upload. The queue is the state these stages share, under settledMutex.
 * The ranking calls only read: they check the page fields, take a page from Rankings, join it with
 * the user profiles and build the rows as JSON text.
 */
#include "server/ScoreService.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "common/UrlSafeText.h"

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
    // A null fan is fine only where is_fan is optional and absent: if the name is among the fields
    // but gave no single value, the request is refused.
    if (fan ? !ParseInteger(*fan, 0, 1) : (fanRequired || fields.count("is_fan") > 0)) return std::nullopt;
    PageRequest page;
    // An empty user_id is a valid request without an own row; one that is not empty must parse.
    if (!user->empty()) {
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

ScoreService::ScoreService(ServerStore& s, TokenBook& t, const UserDirectory& u, Rankings& r,
                           SongCatalogue songs, const ReplayReferee& judge, bool replaysRequired)
    : store(s),
      tokens(t),
      users(u),
      rankings(r),
      catalogue(std::move(songs)),
      referee(judge),
      requireReplays(replaysRequired) {}

// Calls answer once on each path: directly for refusals and for a point that is no new best,
// otherwise later from ApplySettled. The token is checked before the replay, so the costly
// playback runs only for a caller whose token belongs to the user.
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
    const std::string* replay = SingleField(fields, "replay");
    if (!replay && requireReplays) return answer(Failure(422, "the score needs its replay"));
    if (replay) {
        const ReplayReferee::Verdict verdict = referee.Judge(*song, *replay);
        if (!verdict.score) return answer(Failure(422, "replay refused: " + verdict.refusal));
        // The uploaded point must match exactly. If the replay earns 9500 and the upload says
        // 9400, it is refused, although the claim is the lower one.
        if (*verdict.score != *pointValue)
            return answer(Failure(422, "the replay earns " + std::to_string(*verdict.score) + ", not " +
                                           std::to_string(*pointValue)));
    }

    // A standing returned here is the answer as it is: nothing is written, and the replay just
    // judged is not kept.
    if (const auto kept = rankings.KeptBest(*userId, *song, *pointValue)) {
        return answer(RecordReply(*userId, *song, *kept));
    }
    // Nothing waits for the commit: the store calls back once the batch it joined is on disk,
    // and the store keeps the higher point whatever the order of commits.
    ScoreRecord record{*userId, *song, *pointValue, rankings.NextSeq()};
    // The callback holds this, so the service must outlive the writes it has handed to the store.
    // It is mutable because it moves its captures on into Settle, which makes it good for one call
    // only.
    store.SaveScoreThen(record, [this, record, kept = replay ? *replay : std::string(),
                                 answer = std::move(answer)](bool durable) mutable {
        Settle(Settled{std::move(record), std::move(kept), durable, std::move(answer)});
    });
}

// Only the write that finds the queue empty posts a task. If three writes settle before the
// applier runs, the first posts and the other two just join the queue, and one ApplySettled
// handles all three. The push must come before the post, or the task could find nothing to do.
void ScoreService::Settle(Settled write) {
    bool first = false;
    {
        std::lock_guard lock(settledMutex);
        first = settled.empty();
        settled.push_back(std::move(write));
    }
    if (first) applier.TryPost([this] { ApplySettled(); });
}

void ScoreService::ApplySettled() {
    std::vector<Settled> batch;
    {
        std::lock_guard lock(settledMutex);
        // The swap empties the shared queue under the lock, so the next Settle sees it empty and
        // posts a new task. The slow work below then runs without holding up the threads that
        // settle writes.
        batch.swap(settled);
    }
    std::vector<ScoreRecord> durable;
    // Collects only the writes that reached the disk, in batch order, which the answering loop
    // below relies on.
    for (const Settled& write : batch) {
        if (!write.durable) continue;
        durable.push_back(write.record);
        // Kept after its score: a replay lost to a failure leaves the score standing without one.
        if (!write.replay.empty())
            store.SaveReplay(write.record.userId, write.record.songId, write.record.point, write.replay);
    }
    const std::vector<std::optional<Standing>> standings = rankings.Apply(durable);
    // Counts the durable writes only, since standings has no entry for a failed one. With A
    // durable, B failed and C durable, A takes standings[0], B gets a 500 without moving the
    // index, and C takes standings[1].
    size_t next = 0;
    for (Settled& write : batch) {
        if (!write.durable) {
            write.answer(Failure(500, "server error"));
            continue;
        }
        // Stored, but its rank is not known now: the client's retry is answered from the store.
        const std::optional<Standing>& standing = standings[next++];
        write.answer(standing ? RecordReply(write.record.userId, write.record.songId, *standing)
                              : Failure(503, "server busy"));
    }
}

HttpReply ScoreService::Replay(const Fields& fields) {
    const auto userId = UserIdField(fields, "user_id");
    const std::string* song = SingleField(fields, "song_id");
    if (!userId || !song || !IsIdentifier(*song)) return ToHttp(Failure(400, "bad request"));
    const std::optional<std::string> kept = store.FindReplay(*userId, *song);
    // A kept text that does not decode is answered like a missing one, with 404.
    const std::optional<std::string> file = kept ? fourbeat::FromBase64Url(*kept) : std::nullopt;
    if (!file) return ToHttp(Failure(404, "no replay"));
    return HttpReply{200, "application/octet-stream", *file, {}};
}

Reply ScoreService::RecordReply(int64_t userId, const std::string& song, Standing standing) {
    // The ordered type keeps the members in the order they are set here; the numbers go out as
    // JSON strings.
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
    return RankingReply(BoardName{BoardKind::Song, *song}, page->userId, page->skip, page->limit);
}

Reply ScoreService::TotalRanking(const Fields& fields) {
    return BoardRanking(fields, BoardKind::Total);
}
Reply ScoreService::CrownRanking(const Fields& fields) {
    return BoardRanking(fields, BoardKind::Crown);
}
Reply ScoreService::SpeedRanking(const Fields& fields) {
    return BoardRanking(fields, BoardKind::Speed);
}

Reply ScoreService::BoardRanking(const Fields& fields, BoardKind which) {
    const auto page = ReadPage(fields, true);
    if (!page) return Failure(400, "bad request");
    // No follower relation is kept, so is_fan=1 narrows the list to nothing but the own row.
    const bool fansOnly = *SingleField(fields, "is_fan") == "1";
    // A limit of 0 asks for no rows but still lets the own row be added.
    return RankingReply(BoardName{which, {}}, page->userId, page->skip, fansOnly ? 0 : page->limit);
}

Reply ScoreService::RankingReply(const BoardName& board, std::optional<int64_t> userId, size_t skip,
                                 size_t limit) {
    // The asker's profile is read while the board is, not after it.
    ProfileReadAhead ownProfile = userId ? users.ReadAhead(*userId) : ProfileReadAhead{};
    const auto page = rankings.Page(board, userId, skip, limit);
    if (!page) return Failure(503, "server busy");
    const std::vector<RankKey>& rows = page->rows;
    std::vector<int64_t> ids;
    for (const RankKey& row : rows) ids.push_back(row.userId);
    // The asker may also be in the page's rows and so stand twice in ids; the profiles are looked
    // up by id, so both rows use the same entry.
    if (userId) ids.push_back(*userId);
    std::unordered_map<int64_t, UserProfile> profiles;
    if (!users.FindAll(ids, profiles, std::move(ownProfile))) return Failure(503, "server busy");

    std::string data = "[";
    // Ranks come from the position: with skip 20 the first row is 21. A row whose profile is not
    // found is still written, with a default profile holding just the id, so that the rows after
    // it keep their places.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) data += ',';
        const auto found = profiles.find(rows[i].userId);
        UserProfile unknown;
        unknown.userId = rows[i].userId;
        AppendUserRow(data, static_cast<int64_t>(skip + i + 1),
                      found == profiles.end() ? unknown : found->second, rows[i].value);
    }
    // The requester's own row comes last: rank "0" without a record, none for an unknown user.
    const auto own = userId ? profiles.find(*userId) : profiles.end();
    if (own != profiles.end()) {
        // Without rows the own row is the first element, and a comma before it would break the
        // JSON array.
        if (!rows.empty()) data += ',';
        AppendUserRow(data, page->own.rank, own->second, page->own.point);
    }
    data += ']';
    return SuccessText(data);
}

}  // namespace server
