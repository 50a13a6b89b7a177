#include "game/library/SongListSource.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"
#include "game/common/SceneFind.h"
#include "game/library/SongLibManager.h"
#include "game/player/PlayerLocalData.h"

bool SongListSource::IsSelected(const char* path) {
    engine::GameObject* object = SceneFind::Under("Canvas", path);
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && !button->interactable;
}

const std::vector<std::string>* SongListSource::Current() {
    SongLibManager& library = SongLibManager::getInstance();
    if (PlayerLocalData::searchFlag()) return &library.searchIDList;
    if (IsSelected("SongUI/song_menu/lab_all")) return &library.songIDList;
    if (IsSelected("SongUI/song_menu/lab_level")) return &library.starLockSongList;
    if (IsSelected("SongUI/song_menu/lab_difficulty")) {
        if (IsSelected("SongUI/difficulty/img_easy_bg")) return &library.easyIDList;
        if (IsSelected("SongUI/difficulty/img_normal_bg")) return &library.normalIDList;
        if (IsSelected("SongUI/difficulty/img_hard_bg")) return &library.hardIDList;
        return nullptr;
    }
    if (IsSelected("SongUI/song_menu/lab_favorite")) return &library.favoriteIDList;
    if (IsSelected("SongUI/song_menu/lab_mine")) return &library.myIDList;
    return nullptr;
}

void SongListSource::Refill() {
    const std::vector<std::string>* list = Current();
    engine::GameObject* object = list ? SceneFind::Under("Canvas", "song_list") : nullptr;
    engine::ScrollList* scroll = object ? object->GetComponent<engine::ScrollList>() : nullptr;
    if (!scroll) return;
    scroll->SetTotalCount(static_cast<int>(list->size()));
    scroll->RefillCells();
}
