#pragma once
// Fills the song ranking panel "RankingMask" under "Canvas", for the main scene and the
// result screen alike: twenty rows and the player's own line.

#include <memory>
#include <string>

#include "game/online/RankingData.h"

namespace engine {
class Texture;
}

class RankingPanel {
public:
    // The own line's pictures, held by the controller that opens the panel.
    struct Pictures {
        std::shared_ptr<engine::Texture> first, second, third, zero;
    };

    static constexpr int Rows = 20;

    RankingPanel() = delete;

    // Loads the song's ranking for the record's userID; on success refills the list and the
    // own line. A failed load changes nothing.
    static void Load(const std::string& songID, Pictures pictures);
    // The own line "RankingMask/Frame/rankItem" from the player's row.
    static void FillOwnLine(const RankingData::Row& row, const Pictures& pictures);
};
