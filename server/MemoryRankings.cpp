/*
 * Ranks users per song, by total, by crown and by speed, in boards held in memory. Load fills them
 * from the store and the user directory; afterwards Apply and SetStanding change them, and Page
 * and KeptBest read them. One mutex guards the boards: readers take it shared, and whatever
 * changes a board takes it exclusively.
 */
#include "server/MemoryRankings.h"

#include <algorithm>
#include <future>
#include <mutex>

namespace server {

MemoryRankings::MemoryRankings(ServerStore& s, UserDirectory& u) : store(s), users(u) {}

bool MemoryRankings::Load() {
    // Start-up is mostly these two scans of the store, so they run side by side.
    auto usersLoaded = std::async(std::launch::async, [this] { return users.Load(store); });
    const bool scoresOk = LoadScores();
    // get() waits for the user scan even when the scores failed, and LoadStandings needs that scan
    // finished because it reads the directory.
    if (!usersLoaded.get() || !scoresOk) return false;
    LoadStandings();
    return true;
}

bool MemoryRankings::LoadScores() {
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
        total.reached = std::max(total.reached, score.seq);
        // Numbering resumes past the highest stored one: with 41 as the largest seq, NextSeq gives
        // 42.
        seq = std::max(seq, score.seq + 1);
    });
    nextSeq = seq;
    songs.clear();
    for (auto& [songId, keys] : songKeys) {
        songs[songId].Load(std::move(keys));
        keys = {};
    }
    std::vector<RankKey> totalKeys;
    totalKeys.reserve(sums.size());
    // A total's tie is the largest seq among its scores, so of two equal totals the one completed
    // earlier ranks ahead.
    for (const auto& [userId, total] : sums) totalKeys.push_back(RankKey{total.sum, total.reached, userId});
    sums.clear();
    totals.Load(std::move(totalKeys));
    return scoresOk;
}

void MemoryRankings::LoadStandings() {
    std::vector<RankKey> crownKeys;
    std::vector<RankKey> speedKeys;
    users.ForEachStanding([&](int64_t userId, int64_t crown, int64_t speed) {
        if (crown > 0) crownKeys.push_back(RankKey{crown, static_cast<uint64_t>(userId), userId});
        if (speed > 0) speedKeys.push_back(RankKey{speed, static_cast<uint64_t>(userId), userId});
    });
    // The lock is taken only after the directory has been walked, so readers are held up for the
    // two builds alone.
    std::unique_lock lock(mutex);
    crowns.Load(std::move(crownKeys));
    speeds.Load(std::move(speedKeys));
}

std::optional<Standing> MemoryRankings::KeptBest(int64_t userId, const std::string& songId, int64_t point) {
    std::shared_lock lock(mutex);
    const auto songIt = songs.find(songId);
    if (songIt == songs.end()) return std::nullopt;
    const auto previous = songIt->second.Find(userId);
    // An equal point counts as kept: with 500 stored, 500 returns the standing and 501 returns
    // nullopt.
    if (!previous || previous->value < point) return std::nullopt;
    return Standing{previous->value, songIt->second.RankOf(userId)};
}

uint64_t MemoryRankings::NextSeq() {
    return nextSeq++;
}

std::vector<std::optional<Standing>> MemoryRankings::Apply(const std::vector<ScoreRecord>& records) {
    std::vector<std::optional<Standing>> standings;
    standings.reserve(records.size());
    std::unique_lock lock(mutex);
    for (const ScoreRecord& record : records) standings.push_back(ApplyScore(record));
    return standings;
}

Standing MemoryRankings::ApplyScore(const ScoreRecord& record) {
    RankingBoard& board = songs[record.songId];
    const auto previous = board.Find(record.userId);
    if (!previous || previous->value < record.point) {
        board.Set(record.userId, record.point, record.seq);
        const auto total = totals.Find(record.userId);
        // The total moves by the difference: at 900, with the song's best raised from 300 to 350,
        // it becomes 950.
        const int64_t sum = (total ? total->value : 0) - (previous ? previous->value : 0) + record.point;
        totals.Set(record.userId, sum, record.seq);
    }
    return Standing{board.Find(record.userId)->value, board.RankOf(record.userId)};
}

void MemoryRankings::SetStanding(int64_t userId, int64_t crown, int64_t speed) {
    std::unique_lock lock(mutex);
    SetOrRemove(crowns, userId, crown);
    SetOrRemove(speeds, userId, speed);
}

// The caller holds the lock for as long as it uses the pointer, since that points into the boards
// themselves.
const RankingBoard* MemoryRankings::Find(const BoardName& board) const {
    switch (board.kind) {
        case BoardKind::Song: {
            const auto it = songs.find(board.songId);
            return it == songs.end() ? nullptr : &it->second;
        }
        case BoardKind::Total:
            return &totals;
        case BoardKind::Crown:
            return &crowns;
        case BoardKind::Speed:
            return &speeds;
    }
    return nullptr;
}

std::optional<BoardPage> MemoryRankings::Page(const BoardName& name, std::optional<int64_t> userId,
                                              size_t skip, size_t limit) {
    BoardPage page;
    std::shared_lock lock(mutex);
    const RankingBoard* board = Find(name);
    // A song without scores gives an empty page rather than nullopt.
    if (board == nullptr) return page;
    page.rows = board->Page(skip, limit);
    if (userId) {
        const auto own = board->Find(*userId);
        page.own = Standing{own ? own->value : 0, board->RankOf(*userId)};
    }
    return page;
}

void MemoryRankings::SetOrRemove(RankingBoard& board, int64_t userId, int64_t value) {
    // Zero or less takes the user off the board, matching the filter in LoadStandings; the id as
    // tie ranks equal values by lower id.
    if (value > 0) {
        board.Set(userId, value, static_cast<uint64_t>(userId));
    } else {
        board.Remove(userId);
    }
}

}  // namespace server
