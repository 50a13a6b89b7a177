#pragma once
// Fills the song ranking panel "RankingMask", for the main scene and the result screen
// alike: twenty rows and the player's own line.

#include <memory>
#include <string>

#include "engine/core/Weak.h"
#include "game/online/RankingData.h"

namespace engine {
class ScrollList;
class Text;
class Texture;
}  // namespace engine

class RankingPanel {
public:
    // The own line's pictures, held by the controller that opens the panel.
    struct Pictures {
        std::shared_ptr<engine::Texture> first, second, third, zero;
    };

    // One line of a board as the template builds it.
    struct Line {
        engine::ObjectHandle rankPicture;       // "img_rank": the first three ranks
        engine::Weak<engine::Text> rankNumber;  // "text_rank": every other rank
        engine::Weak<engine::Text> name;        // "text_playerName"
        engine::Weak<engine::Text> score;       // "text_score"
    };
    // The panel as the template builds it, handed to the controllers that open it.
    struct Parts {
        engine::ObjectHandle mask;               // "RankingMask", showing while open
        engine::ObjectHandle frame;              // "Frame"
        engine::Weak<engine::Text> songName;     // "text_songName"
        engine::Weak<engine::Text> difficulty;   // "text_diff"
        engine::Weak<engine::ScrollList> rows;   // "Loop Vertical Scroll Rect"
        Line own;                                // "rankItem": the player's own line
        engine::Weak<engine::Text> notice;       // "text_notice": why no rows show, over the list
        std::shared_ptr<std::string> shownSong;  // the song whose ranking shows, for "My plays"
        engine::ObjectHandle localPlays;         // "panel_my_plays": the player's own plays
    };

    static constexpr int Rows = 20;
    static constexpr const char* LoadingText = "Loading...";
    static constexpr const char* FailedText = "The ranking could not be loaded";
    static constexpr const char* EmptyText = "No scores yet";
    static constexpr const char* LocalOnlyText =
        "Songs from outside are not ranked: their scores stay on this device";

    RankingPanel() = delete;

    // Loads the song's ranking for the record's userID; on success refills the list and the
    // own line. The rows of the song shown before go at once; a failed load, refused or
    // without a reply, says so.
    // Parts gone by the time the reply comes are left alone.
    static void Load(const Parts& panel, const std::string& songID, Pictures pictures);
    // A song the server does not rank (one from outside): no rows, no request, and the
    // notice says why; "My plays" shows the song's own.
    static void ShowLocalOnly(const Parts& panel, const std::string& songID);
    // The own line from the player's row.
    static void FillOwnLine(const Line& line, const RankingData::Row& row, const Pictures& pictures);
};
