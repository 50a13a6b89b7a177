#pragma once
// The song ranking panel "RankingMask", hidden, for the scenes that open it: under "Frame"
// the song's title and difficulty ("text_songName", "text_diff"), the vertical recycling
// list "Loop Vertical Scroll Rect" of rows and the player's own line "rankItem"
// ("img_rank", "text_rank", "text_playerName", "text_score"), and a close button.

#include <functional>
#include <memory>
#include <string>

#include "game/online/RankingPanel.h"

namespace engine {
class GameObject;
}

class RankingPanelTemplate {
public:
    RankingPanelTemplate() = delete;

    // Builds "RankingMask" under parent; the close button runs onClose.
    static RankingPanel::Parts Build(engine::GameObject& parent, std::function<void()> onClose);
    // One row of a ranking list ("RankItem"): rank picture and number, name and score; with
    // the song *shownSong names, a watch button ("btn_watch") for the replay of the row's score.
    static engine::GameObject& Row(std::shared_ptr<const std::string> shownSong = nullptr);
};
