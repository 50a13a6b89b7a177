#pragma once
// The "events" of a replay document read straight from its text, as the game writes them
// ([timeMs, lane, "kind"(, "outcome")] rows), without a JSON value made of each: a long
// play's rows are most of its document. Anything else (a row laid out otherwise, a value out
// of range, an escape in a text, "events" twice or not at the top) gives none, and the
// document is read the plain way, which names any fault.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/play/Replay.h"

namespace play {

struct ReplayEventRows {
    std::vector<ReplayEvent> events;
    std::string rest;  // the document with its events as "[]"

    static std::optional<ReplayEventRows> Take(std::string_view document);
};

}  // namespace play
