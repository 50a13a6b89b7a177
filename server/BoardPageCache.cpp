/*
 * Page lookups and inserts share one mutex; Find does not judge the version it returns, so
 * comparing it is left to the caller.
 */
#include "server/BoardPageCache.h"

namespace server {

std::optional<BoardPageCache::Page> BoardPageCache::Find(const std::string& board, size_t skip,
                                                         size_t limit) {
    std::lock_guard lock(mutex);
    const auto found = pages.find({board, skip, limit});
    if (found == pages.end()) return std::nullopt;
    return found->second;
}

void BoardPageCache::Keep(const std::string& board, size_t skip, size_t limit, Page page) {
    if (!Keeps(skip, limit)) return;
    std::lock_guard lock(mutex);
    // Replacing a kept page adds no entry, so it never empties a full map.
    if (pages.size() >= MaxPages && !pages.contains({board, skip, limit})) pages.clear();
    pages[{board, skip, limit}] = std::move(page);
}

}  // namespace server
