#pragma once
// The top rows of the boards this server has read, each with the board's version when read.
// A board's version changes with every write that moves its top rows, so a page kept under the
// version Redis holds now is the page Redis would answer; only pages within those rows are kept.

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "server/OrderStatisticIndex.h"

namespace server {

class BoardPageCache {
public:
    // The rows whose changes move a board's version.
    static constexpr size_t TopRows = 100;
    static constexpr size_t MaxPages = 1024;

    using Rows = std::shared_ptr<const std::vector<RankKey>>;
    struct Page {
        std::string version;
        Rows rows;
    };

    static bool Keeps(size_t skip, size_t limit) { return limit > 0 && skip + limit <= TopRows; }

    std::optional<Page> Find(const std::string& board, size_t skip, size_t limit);
    // Keeps a page Keeps() allows; when full, what was kept goes (each page is read again once).
    void Keep(const std::string& board, size_t skip, size_t limit, Page page);

private:
    std::mutex mutex;
    std::map<std::tuple<std::string, size_t, size_t>, Page> pages;
};

}  // namespace server
