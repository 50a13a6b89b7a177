#include "server/RedisRankings.h"

#include <cinttypes>
#include <cstdio>
#include <random>

#include "server/ServerLog.h"

namespace server {

namespace {

// KEYS: board, who, ready. ARGV: user id, value, member, merge ("raise" or "replace"), top rows. A value of 0
// with "replace" takes the user off the board. A write that moves the top rows moves the board's version, the
// ready marker's value, in the same step. Answers whether the board is whole, and the user's value and
// 0-based rank after it when on the board.
const char* const SetScript = R"lua(
local old = redis.call('HGET', KEYS[2], ARGV[1])
local write = true
local oldRank = false
if old then
  if ARGV[4] == 'raise' then
    local value = tonumber(redis.call('ZSCORE', KEYS[1], old))
    if value and value >= tonumber(ARGV[2]) then write = false end
  else
    oldRank = redis.call('ZREVRANK', KEYS[1], old)
  end
end
if write then
  if old then redis.call('ZREM', KEYS[1], old) end
  if tonumber(ARGV[2]) > 0 or ARGV[4] ~= 'replace' then
    redis.call('ZADD', KEYS[1], ARGV[2], ARGV[3])
    redis.call('HSET', KEYS[2], ARGV[1], ARGV[3])
  else
    redis.call('HDEL', KEYS[2], ARGV[1])
  end
end
local ready = redis.call('EXISTS', KEYS[3])
local member = redis.call('HGET', KEYS[2], ARGV[1])
local rank = member and redis.call('ZREVRANK', KEYS[1], member)
local top = tonumber(ARGV[5])
if write and ready == 1 and ((rank and rank < top) or (oldRank and oldRank < top)) then
  redis.call('INCR', KEYS[3])
end
if not member then return {ready} end
return {ready, redis.call('ZSCORE', KEYS[1], member), rank}
)lua";

// KEYS: board, who, ready. ARGV: skip, limit, user id or "", the version of the page the caller holds or "".
// Nil when the board is not whole; else its version, the rows (member, value, ...) unless the caller's page
// is of that version, and the user's value and 0-based rank when on the board.
const char* const PageScript = R"lua(
local version = redis.call('GET', KEYS[3])
if not version then return false end
local rows = false
if version ~= ARGV[4] then
  rows = {}
  local limit = tonumber(ARGV[2])
  if limit > 0 then
    rows = redis.call('ZREVRANGE', KEYS[1], ARGV[1], tonumber(ARGV[1]) + limit - 1, 'WITHSCORES')
  end
end
local own = {}
if ARGV[3] ~= '' then
  local member = redis.call('HGET', KEYS[2], ARGV[3])
  if member then own = {redis.call('ZSCORE', KEYS[1], member), redis.call('ZREVRANK', KEYS[1], member)} end
end
return {version, rows, own}
)lua";

// KEYS: board, who, ready. ARGV: user id, point. The user's value and 0-based rank when the
// board is whole and holds point or more for the user; else nil.
const char* const KeptScript = R"lua(
if redis.call('EXISTS', KEYS[3]) == 0 then return false end
local member = redis.call('HGET', KEYS[2], ARGV[1])
if not member then return false end
local value = redis.call('ZSCORE', KEYS[1], member)
if tonumber(value) < tonumber(ARGV[2]) then return false end
return {value, redis.call('ZREVRANK', KEYS[1], member)}
)lua";

// KEYS: building, ready. ARGV: the rebuild's token, the board's new version. Marks the board
// whole only while the rebuild still holds its lock: Redis flushed or restarted meanwhile took
// the lock with the rows written before, and such a board must be rebuilt again.
const char* const FinishScript = R"lua(
if redis.call('GET', KEYS[1]) ~= ARGV[1] then return 0 end
redis.call('SET', KEYS[2], ARGV[2])
redis.call('DEL', KEYS[1])
return 1
)lua";

// A rebuild that dies leaves its lock to run out: another server takes it over then.
constexpr const char* RebuildLockMs = "120000";

std::string Member(const RankKey& key) {
    // Reverse order of both, so that the larger member, first among equal values in a
    // descending read, is the earlier tie and then the lower id.
    char text[33];
    std::snprintf(text, sizeof text, "%016" PRIx64 "%016" PRIx64, UINT64_MAX - key.tie,
                  UINT64_MAX - static_cast<uint64_t>(key.userId));
    return text;
}

std::optional<RankKey> FromMember(const std::string& member, const std::string& value) {
    if (member.size() != 32) return std::nullopt;
    const uint64_t tie = UINT64_MAX - std::strtoull(member.substr(0, 16).c_str(), nullptr, 16);
    const uint64_t user = UINT64_MAX - std::strtoull(member.substr(16).c_str(), nullptr, 16);
    return RankKey{std::strtoll(value.c_str(), nullptr, 10), tie, static_cast<int64_t>(user)};
}

int64_t Integer(const RedisValue& value) {
    return value.type == RedisValue::Type::Integer ? value.integer
                                                   : std::strtoll(value.text.c_str(), nullptr, 10);
}

// The user's standing from the answer's elements from `at` on: value then 0-based rank.
Standing StandingOf(const std::vector<RedisValue>& elements, size_t at) {
    if (elements.size() < at + 2) return Standing{};
    return Standing{Integer(elements[at]), Integer(elements[at + 1]) + 1};
}

// Random, and far enough below 2^63 for any number of increments.
std::string FreshVersion() {
    static std::mutex mutex;
    static std::mt19937_64 random{std::random_device{}()};
    std::lock_guard lock(mutex);
    return std::to_string(random() >> 12);
}

BoardName TotalBoard() {
    return BoardName{BoardKind::Total, {}};
}

}  // namespace

RedisRankings::RedisRankings(PostgresStore& s, RedisClient& r)
    : store(s),
      redis(r),
      setScript(r.Script(SetScript)),
      pageScript(r.Script(PageScript)),
      keptScript(r.Script(KeptScript)),
      finishScript(r.Script(FinishScript)) {}

std::string RedisRankings::Key(const BoardName& board) {
    switch (board.kind) {
        case BoardKind::Song:
            return "fourbeat:song:" + board.songId;
        case BoardKind::Total:
            return "fourbeat:total";
        case BoardKind::Crown:
            return "fourbeat:crown";
        case BoardKind::Speed:
            return "fourbeat:speed";
    }
    return {};
}

RedisCommand RedisRankings::SetCommand(const BoardName& board, const RankKey& key, Merge merge) const {
    const std::string k = Key(board);
    const char* how = merge == Merge::Raise ? "raise" : "replace";
    return {"EVALSHA",
            setScript,
            "3",
            k,
            k + ":who",
            k + ":ready",
            std::to_string(key.userId),
            std::to_string(key.value),
            Member(key),
            how,
            std::to_string(BoardPageCache::TopRows)};
}

std::optional<Standing> RedisRankings::KeptBest(int64_t userId, const std::string& songId, int64_t point) {
    // Redis holds only stored bests, and bests only rise: one there at least as high stays.
    const std::string k = Key(BoardName{BoardKind::Song, songId});
    const auto reply = redis.Run({"EVALSHA", keptScript, "3", k, k + ":who", k + ":ready",
                                  std::to_string(userId), std::to_string(point)});
    if (!reply || reply->type != RedisValue::Type::Array) return std::nullopt;
    return StandingOf(reply->elements, 0);
}

std::vector<std::optional<Standing>> RedisRankings::Apply(const std::vector<ScoreRecord>& records) {
    std::vector<std::optional<Standing>> standings(records.size());
    if (records.empty()) return standings;
    // The stored bests, not the uploads: another server may have stored a better one.
    const auto bests = store.Bests(records);
    if (!bests) return standings;
    DropMissed();
    std::vector<RedisCommand> commands;
    for (size_t i = 0; i < records.size(); ++i) {
        commands.push_back(
            SetCommand(BoardName{BoardKind::Song, records[i].songId}, (*bests)[i].song, Merge::Raise));
        commands.push_back(SetCommand(TotalBoard(), (*bests)[i].total, Merge::Raise));
    }
    const auto replies = redis.Pipeline(commands);
    for (size_t i = 0; i < records.size(); ++i) {
        const BoardName song{BoardKind::Song, records[i].songId};
        const RedisValue* reply = replies ? &(*replies)[2 * i] : nullptr;
        const bool whole = reply && reply->type == RedisValue::Type::Array && !reply->elements.empty() &&
                           Integer(reply->elements[0]) == 1;
        if (!replies) MissedChange({song, TotalBoard()});
        if (whole) {
            standings[i] = StandingOf(reply->elements, 1);
            continue;
        }
        if (replies) Rebuild(song);
        const auto page = store.Page(song, records[i].userId, 0, 0);
        if (page) standings[i] = page->own;
    }
    return standings;
}

void RedisRankings::SetStanding(int64_t userId, int64_t crown, int64_t speed) {
    DropMissed();
    const auto tie = static_cast<uint64_t>(userId);
    const BoardName crowns{BoardKind::Crown, {}};
    const BoardName speeds{BoardKind::Speed, {}};
    if (!redis.Pipeline({SetCommand(crowns, RankKey{crown, tie, userId}, Merge::Replace),
                         SetCommand(speeds, RankKey{speed, tie, userId}, Merge::Replace)})) {
        MissedChange({crowns, speeds});
    }
}

std::optional<BoardPage> RedisRankings::Page(const BoardName& board, std::optional<int64_t> userId,
                                             size_t skip, size_t limit) {
    DropMissed();
    const std::string k = Key(board);
    const auto kept = BoardPageCache::Keeps(skip, limit) ? pages.Find(k, skip, limit) : std::nullopt;
    const auto reply = redis.Run(
        {"EVALSHA", pageScript, "3", k, k + ":who", k + ":ready", std::to_string(skip), std::to_string(limit),
         userId ? std::to_string(*userId) : std::string(), kept ? kept->version : std::string()});
    const bool whole = reply && reply->type == RedisValue::Type::Array && reply->elements.size() == 3 &&
                       (reply->elements[1].type == RedisValue::Type::Array || kept);
    if (!whole) {
        // Not whole (or Redis away): PostgreSQL answers, slower, until the board is back.
        if (reply && reply->type == RedisValue::Type::Nil) Rebuild(board);
        return store.Page(board, userId, skip, limit);
    }
    BoardPage page;
    if (reply->elements[1].type == RedisValue::Type::Array) {
        const auto& rows = reply->elements[1].elements;
        for (size_t i = 0; i + 1 < rows.size(); i += 2) {
            if (const auto key = FromMember(rows[i].text, rows[i + 1].text)) page.rows.push_back(*key);
        }
        if (BoardPageCache::Keeps(skip, limit))
            pages.Keep(k, skip, limit,
                       {reply->elements[0].text, std::make_shared<const std::vector<RankKey>>(page.rows)});
    } else {
        page.rows = *kept->rows;
    }
    if (userId) page.own = StandingOf(reply->elements[2].elements, 0);
    return page;
}

void RedisRankings::Rebuild(const BoardName& board) {
    {
        std::lock_guard lock(mutex);
        if (!rebuilding.insert(Key(board)).second) return;
    }
    rebuilder.TryPost([this, board] {
        RunRebuild(board);
        std::lock_guard lock(mutex);
        rebuilding.erase(Key(board));
    });
}

void RedisRankings::RunRebuild(const BoardName& board) {
    const std::string k = Key(board);
    const std::string token = FreshVersion();
    const auto lock = redis.Pipeline(
        {{"SET", k + ":building", token, "NX", "PX", RebuildLockMs}, {"EXISTS", k + ":ready"}});
    if (!lock || (*lock)[0].type != RedisValue::Type::Text) return;  // another server is on it
    if (Integer((*lock)[1]) == 1) {
        // Rebuilt by another since this server found it missing.
        redis.Run({"DEL", k + ":building"});
        return;
    }
    LogLine("fourbeat-server: rebuilding the board " + k + " from PostgreSQL");
    // Bests only rise, so raising each to the stored one makes the board whole whatever uploads
    // do meanwhile. Crowns and speeds may fall: those boards start empty.
    const bool standings = board.kind == BoardKind::Crown || board.kind == BoardKind::Speed;
    const Merge merge = standings ? Merge::Replace : Merge::Raise;
    if (standings && !redis.Run({"DEL", k, k + ":who"})) return;
    bool written = true;
    bool ok = store.ForEachKey(board, [&](const std::vector<RankKey>& keys) {
        std::vector<RedisCommand> commands;
        commands.reserve(keys.size());
        for (const RankKey& key : keys) commands.push_back(SetCommand(board, key, merge));
        written = redis.Bulk(commands).has_value() && written;
    });
    ok = ok && written;
    // A version no server has seen: a page kept from before Redis lost the board never matches it.
    const auto finished =
        ok ? redis.Run({"EVALSHA", finishScript, "2", k + ":building", k + ":ready", token, FreshVersion()})
           : std::nullopt;
    ok = finished && finished->type == RedisValue::Type::Integer && finished->integer == 1;
    const bool lockLost = finished && finished->type == RedisValue::Type::Integer && finished->integer == 0;
    if (!ok) {
        if (!lockLost) redis.Run({"DEL", k + ":building"});
        LogLine("fourbeat-server: the rebuild of " + k + " failed; the next read tries again");
    }
}

void RedisRankings::MissedChange(const std::vector<BoardName>& boards) {
    std::lock_guard lock(mutex);
    for (const BoardName& board : boards) missed.insert(Key(board));
}

void RedisRankings::DropMissed() {
    std::vector<RedisCommand> drops;
    {
        std::lock_guard lock(mutex);
        if (missed.empty()) return;
        for (const std::string& k : missed) drops.push_back({"DEL", k + ":ready"});
    }
    if (!redis.Pipeline(drops)) return;
    std::lock_guard lock(mutex);
    for (const RedisCommand& drop : drops) missed.erase(drop[1].substr(0, drop[1].size() - 6));
}

}  // namespace server
