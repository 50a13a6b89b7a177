#pragma once
// Which list of song identifiers the song cells read, decided afresh at every ask: the
// search result while a search runs, else the selected tab's list ("lab_difficulty": the
// selected sub-tab's). A tab or sub-tab is selected when its button is not interactable.

#include <string>
#include <vector>

#include "engine/core/Weak.h"

namespace engine {
class Button;
}

class SongListSource {
public:
    static constexpr const char* NoMatch = "No songs match";
    static constexpr const char* NoFavourite = "Tap \u2665 on a song to keep it here";

    SongListSource() = delete;

    // The list the cells read now; null when no tab (or, on the difficulty tab, no
    // sub-tab) is selected.
    static const std::vector<std::string>* Current();
    // Refills "song_list" from its first cell with the size of the current list, so the
    // cell count always equals the size of the list the cells read. Nothing when there is
    // no current list. An empty list shows why under the tabs.
    static void Refill();
    // What an empty list says: no search match, no favourite yet, or nothing to say.
    static std::string EmptyNote();
    // Whether the tab or sub-tab is the selected one; a tab that is gone is not.
    static bool IsSelected(const engine::Weak<engine::Button>& tab);
};
