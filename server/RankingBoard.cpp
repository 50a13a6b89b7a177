/*
 * Keeps each standing twice, in a map by user and in an index by rank, and changes both together.
 * The map supplies the exact key that the index needs to erase an entry or count those before it.
 */
#include "server/RankingBoard.h"

#include <algorithm>

namespace server {

void RankingBoard::Load(std::vector<RankKey> keys) {
    if (!std::is_sorted(keys.begin(), keys.end(), RanksBefore))
        std::sort(keys.begin(), keys.end(), RanksBefore);
    standings.clear();
    standings.reserve(keys.size());
    // A repeated user would keep only the first key here while the index got both, hence one key
    // per user.
    for (const RankKey& key : keys) standings.emplace(key.userId, key);
    index.Assign(keys);
}

void RankingBoard::Set(int64_t userId, int64_t value, uint64_t tie) {
    const RankKey key{value, tie, userId};
    auto [it, inserted] = standings.try_emplace(userId, key);
    if (!inserted) {
        // The old key must leave the index before the map's copy, the only record of it, is
        // overwritten.
        index.Erase(it->second);
        it->second = key;
    }
    index.Insert(key);
}

void RankingBoard::Remove(int64_t userId) {
    const auto it = standings.find(userId);
    if (it == standings.end()) return;
    index.Erase(it->second);
    standings.erase(it);
}

std::optional<RankKey> RankingBoard::Find(int64_t userId) const {
    const auto it = standings.find(userId);
    if (it == standings.end()) return std::nullopt;
    return it->second;
}

int64_t RankingBoard::RankOf(int64_t userId) const {
    const auto it = standings.find(userId);
    if (it == standings.end()) return 0;
    return static_cast<int64_t>(index.CountBefore(it->second)) + 1;
}

std::vector<RankKey> RankingBoard::Page(size_t skip, size_t limit) const {
    return index.Range(skip, limit);
}

}  // namespace server
