#pragma once
// Watching a ranked play of another player: the replay the game server keeps with that
// ranking row's score is fetched and played in the game scene (as ReplayWatch does), which
// then gives way to the scene the ranking was opened in. A missing, unreadable or refused
// replay is said in a toast.

#include <string>

#include "engine/core/Weak.h"

class RankedReplayWatch {
public:
    RankedReplayWatch() = delete;

    static constexpr const char* NotInGameText = "This song is not in the game";

    // Fetches the replay of userId's score of songId. The answer counts only while `from`
    // (the row pressed) still shows in the same scene; one fetch at a time.
    static void Start(const std::string& userId, const std::string& songId, engine::ObjectHandle from);
};
