#include "game/library/UnlockItemCallBack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/common/SceneFind.h"
#include "game/library/MainSceneButtonController.h"
#include "game/library/SongCover.h"
#include "game/library/SongLibManager.h"
#include "game/player/PlayerLocalData.h"

void UnlockItemCallBack::ScrollCellIndex(int idx) {
    std::vector<std::string>& ready = PlayerLocalData::ReadyUnlockList();
    if (idx < 0 || idx >= static_cast<int>(ready.size())) return;
    engine::GameObject& cell = gameObject();
    cell.SetName("UnlockItem" + std::to_string(idx));
    id = ready[idx];
    const SongLibManager& library = SongLibManager::getInstance();
    index = library.IndexOf(id);
    if (index < 0) return;
    SceneFind::SetText(&cell, "text_song_name", library.songNameList[index]);
    SceneFind::SetText(&cell, "text_artist_name", library.artistNameList[index]);
    if (engine::GameObject* play = cell.Find("btn_play"))
        if (auto* button = play->GetComponent<engine::Button>()) {
            button->onClick.RemoveAllListeners();
            engine::Weak<UnlockItemCallBack> self(this);
            button->onClick.AddListener([self, song = id, at = index] {
                if (UnlockItemCallBack* item = self.Get())
                    if (auto* menu = item->gameObject().GetComponent<MainSceneButtonController>())
                        menu->PlayCatalogueSong(song, at);
            });
        }
    if (static_cast<int>(ready.size()) == idx + 1) ready.clear();
    if (engine::GameObject* cover = cell.Find("btn_audition"))
        if (auto* image = cover->GetComponent<engine::Image>()) {
            engine::Weak<UnlockItemCallBack> self(this);
            SongCover::Show(*this, *image, index, defaultCover,
                            [self, song = id] { return self && self->id == song; });
        }
}
