#pragma once
// The player's replays in the data folder's replays/: every play's in recent/ (the last
// RecentKept of them), and each chart's best at 1x, with its score, in best/. Files are written
// whole or not at all, the owner's alone.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/play/Replay.h"

class LocalReplays {
public:
    LocalReplays() = delete;

    static constexpr std::size_t RecentKept = 50;
    static constexpr std::size_t ListedBest = 5;  // plays a song's ranking layer lists

    struct Entry {
        std::filesystem::path file;
        play::Replay replay;
    };

    // Keeps a play's replay; false (logged) when it could not be written.
    static bool Save(const play::Replay& replay);
    // The last play's replay, as saved: what the result screen watches.
    static const std::optional<Entry>& Last();
    // A replay file, packed or plain; none (logged) when it cannot be read.
    static std::optional<play::Replay> Load(const std::filesystem::path& file);
    // The song's best local plays, best score first, at most ListedBest.
    static std::vector<Entry> BestOf(std::string_view songId);
    // What the replay earned, as a ranking row shows it.
    static int ScoreOf(const play::Replay& replay) { return replay.figures ? replay.figures->score : 0; }
};
