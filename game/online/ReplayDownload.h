#pragma once
// The replay the game server keeps with a player's ranked score of a song
// (GET /song/replay), fetched and read. The answer runs on the main thread, once, whatever
// happens: a replay, or why there is none in words a player can read.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/Http.h"
#include "game/play/Replay.h"

class ReplayDownload {
public:
    ReplayDownload() = delete;

    static constexpr const char* MissingText = "No replay of this play on the server";
    static constexpr const char* FailedText = "The replay could not be loaded";
    static constexpr const char* UnreadableText = "This replay cannot be played";

    struct Result {
        std::optional<play::Replay> replay;
        std::string problem;  // one of the texts above when there is no replay
    };
    using Callback = std::function<void(Result)>;

    // A replay of another song than song_id counts as unreadable. The transfer, while it runs;
    // null when none could start (done has run then).
    static std::shared_ptr<engine::HttpTransfer> Fetch(std::string_view user_id, std::string_view song_id,
                                                       Callback done);
};
