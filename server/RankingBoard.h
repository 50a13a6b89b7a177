#pragma once
// One ranking: each user's standing (value and tie counter) plus the ordered index over them.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "server/OrderStatisticIndex.h"

namespace server {

class RankingBoard {
public:
    // Replaces every standing with keys (one per user, in any order): sorted once and built in
    // one pass, as at start-up.
    void Load(std::vector<RankKey> keys);
    // Sets (or replaces) the user's standing.
    void Set(int64_t userId, int64_t value, uint64_t tie);
    // Drops the user's standing, if any.
    void Remove(int64_t userId);
    std::optional<RankKey> Find(int64_t userId) const;
    // 1 = best; 0 when the user has no standing here.
    int64_t RankOf(int64_t userId) const;
    // Standings at positions skip+1 .. skip+limit.
    std::vector<RankKey> Page(size_t skip, size_t limit) const;
    size_t Size() const { return index.Size(); }

private:
    std::unordered_map<int64_t, RankKey> standings;
    OrderStatisticIndex index;
};

}  // namespace server
