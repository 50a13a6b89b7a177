#pragma once
// The ranking boards: one per song, the total over all songs, and the crown and speed
// standings of the profiles. Kept in this process's memory by default, or in a cache several
// servers share.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/OrderStatisticIndex.h"
#include "server/ServerStore.h"

namespace server {

enum class BoardKind { Song, Total, Crown, Speed };

struct BoardName {
    BoardKind kind = BoardKind::Song;
    std::string songId;  // for a song's board
};

// A user's value on a board and rank there (1 = best; 0 = not on the board).
struct Standing {
    int64_t point = 0;
    int64_t rank = 0;
};

struct BoardPage {
    std::vector<RankKey> rows;  // ranked skip+1 .. skip+limit
    Standing own;               // the asking user's, when one asked
};

class Rankings {
public:
    virtual ~Rankings() = default;

    // Makes the boards ready to serve; false when the scores cannot be read.
    virtual bool Load() = 0;
    // The user's standing on the song when the best there is already point or more.
    virtual std::optional<Standing> KeptBest(int64_t userId, const std::string& songId, int64_t point) = 0;
    // The order of a new best among all (the store may keep an order of its own instead).
    virtual uint64_t NextSeq() = 0;
    // Puts durable bests on the song and total boards (a lower one than the board holds
    // changes nothing); the user's standing on each song after it, nullopt when unknown.
    virtual std::vector<std::optional<Standing>> Apply(const std::vector<ScoreRecord>& records) = 0;
    // Keeps the crown and speed boards in step with a stored profile (0 leaves the board).
    virtual void SetStanding(int64_t userId, int64_t crown, int64_t speed) = 0;
    // A page of the board and the user's own standing; nullopt when it cannot be read now.
    virtual std::optional<BoardPage> Page(const BoardName& board, std::optional<int64_t> userId, size_t skip,
                                          size_t limit) = 0;
};

}  // namespace server
