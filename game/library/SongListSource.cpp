/*
 * Picks the id list behind the song cells from the search flag and the tab buttons, and refills
 * the scroll list to match. No selection is stored here, so callers must set the flag and the
 * buttons before calling Refill. Current returns a pointer into the shared catalogue, so later
 * changes to a list show through it.
 */
#include "game/library/SongListSource.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/library/MainSceneParts.h"
#include "game/library/SongLibManager.h"
#include "game/player/PlayerLocalData.h"

bool SongListSource::IsSelected(const engine::Weak<engine::Button>& tab) {
    engine::Button* button = tab.Get();
    return button && !button->interactable;
}

const std::vector<std::string>* SongListSource::Current() {
    SongLibManager& library = SongLibManager::getInstance();
    // Tested first because a tab stays selected while a search runs; its list would otherwise hide
    // the result.
    if (PlayerLocalData::searchFlag()) return &library.searchIDList;
    const MainSceneParts& page = MainSceneParts::Current();
    if (IsSelected(page.tabs[0])) return &library.songIDList;
    if (IsSelected(page.tabs[1])) return &library.starLockSongList;
    if (IsSelected(page.tabs[2])) {
        if (IsSelected(page.difficulties[0])) return &library.easyIDList;
        if (IsSelected(page.difficulties[1])) return &library.normalIDList;
        if (IsSelected(page.difficulties[2])) return &library.hardIDList;
        return nullptr;
    }
    if (IsSelected(page.tabs[3])) return &library.favoriteIDList;
    if (IsSelected(page.tabs[4])) return &library.myIDList;
    return nullptr;
}

std::string SongListSource::EmptyNote() {
    if (PlayerLocalData::searchFlag()) return NoMatch;
    if (IsSelected(MainSceneParts::Current().tabs[3])) return NoFavourite;
    return "";
}

void SongListSource::Refill() {
    const std::vector<std::string>* list = Current();
    const MainSceneParts& page = MainSceneParts::Current();
    // A missing list and a missing scroll object both end here, leaving the old cells and note
    // untouched.
    engine::ScrollList* scroll = list ? page.songList.Get() : nullptr;
    if (!scroll) return;
    // The count goes in before the refill, since each filled cell looks up its row in this same
    // list.
    scroll->SetTotalCount(static_cast<int>(list->size()));
    scroll->RefillCells();
    if (engine::Text* note = page.emptyNote.Get()) {
        note->text = list->empty() ? EmptyNote() : "";
        note->gameObject().SetActive(!note->text.empty());
    }
}
