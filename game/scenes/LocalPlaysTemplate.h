#pragma once
// The ranking layer's "My plays": a button at the top of "Frame" that shows, over the
// ranking list, the player's best local plays of the song ("panel_my_plays") with a watch
// button on each, and a button back to the ranking.

#include <memory>
#include <string>

#include "game/library/LocalPlaysPanel.h"

namespace engine {
class GameObject;
}

class LocalPlaysTemplate {
public:
    LocalPlaysTemplate() = delete;

    // Builds them in frame; the song shown is the one *shownSong names when the button is pressed.
    static LocalPlaysPanel::Parts Build(engine::GameObject& frame,
                                        std::shared_ptr<const std::string> shownSong);
};
