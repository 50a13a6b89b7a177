#include "game/library/SongItemCallBack.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/common/EngineCalls.h"
#include "game/common/NumberText.h"
#include "game/common/SceneFind.h"
#include "game/contract/AnalyticsEvents.h"
#include "game/contract/SceneNames.h"
#include "game/library/ImportedSongs.h"
#include "game/library/MainSceneButtonController.h"
#include "game/library/SongCover.h"
#include "game/library/SongLibManager.h"
#include "game/library/SongListSource.h"
#include "game/player/PlayerLocalData.h"
#include "game/player/TopBar.h"
#include "game/toolkit/RewardedVideo.h"

namespace {

template <class T>
T* Part(const engine::GameObject& cell, const char* path) {
    engine::GameObject* object = cell.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

void Show(const engine::GameObject& cell, const char* path, bool shown) {
    if (engine::GameObject* object = cell.Find(path)) object->SetActive(shown);
}

void SetText(engine::GameObject& cell, const char* path, const std::string& text) {
    SceneFind::SetText(&cell, path, text);
}

// Replaces every listener of the button at path by one action.
void Bind(const engine::GameObject& cell, const char* path, std::function<void()> action) {
    if (auto* button = Part<engine::Button>(cell, path)) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(action));
    }
}

}  // namespace

void SongItemCallBack::ScrollCellIndex(int idx) {
    const std::vector<std::string>* source = SongListSource::Current();
    SongLibManager& library = SongLibManager::getInstance();
    if (source) {
        if (idx < 0 || idx >= static_cast<int>(source->size())) return;
        id = (*source)[idx];
    }
    index = library.IndexOf(id);
    if (index < 0) return;
    engine::GameObject& cell = gameObject();

    if (auto* favorite = Part<engine::Image>(cell, "btn_favorite"))
        favorite->sprite = PlayerLocalData::getIsFavorite(id) == 1 ? isFavoriteImg : noFavoriteImg;
    cell.SetName("SongItem" + std::to_string(idx));
    if (auto* badge = Part<engine::Image>(cell, "btn_audition/img_difficulty")) {
        const std::string& difficulty = library.difficultyList[index];
        if (difficulty == "easy") badge->sprite = easyImg;
        if (difficulty == "normal") badge->sprite = normalImg;
        if (difficulty == "hard") badge->sprite = hardImg;
    }
    ShowLockState(SongUnlock::Decide(library, index));
    SetText(cell, "text_song_name", library.songNameList[index]);
    // A song from outside names its chart's own difficulty too ("Insane", "Challenge").
    const ImportedChartInfo* imported = ImportedSongs::Find(id);
    SetText(cell, "text_artist_name",
            imported ? library.artistNameList[index] + "  \xC2\xB7  " + imported->difficulty
                     : library.artistNameList[index]);
    SetText(cell, "btn_unlock/Text", library.unlockCoinList[index]);

    engine::Weak<SongItemCallBack> self(this);
    Bind(cell, "btn_play", [self, song = id, at = index] {
        if (SongItemCallBack* item = self.Get())
            if (auto* menu = item->gameObject().GetComponent<MainSceneButtonController>())
                menu->PlayCatalogueSong(song, at);
    });
    Bind(cell, "btn_ranking", [self, song = id] {
        SongItemCallBack* item = self.Get();
        if (!item) return;
        PlayerLocalData::songID(song);
        if (auto* menu = item->gameObject().GetComponent<MainSceneButtonController>()) {
            menu->ClickShowLayerButton("RankingMask");
            menu->ClickRankBtn(song);
        }
    });

    // More stars than slots is outside the record: three at most are shown.
    const int stars = std::clamp(PlayerLocalData::getSongStar(id), 0, 3);
    for (int slot = 1; slot <= 3; ++slot) {
        std::string path = "panel_song_star/img_star" + std::to_string(slot);
        if (auto* star = Part<engine::Image>(cell, path.c_str()))
            star->sprite = slot <= stars ? starImg : nostarImg;
    }

    if (auto* cover = Part<engine::Image>(cell, "btn_audition"))
        SongCover::Show(*this, *cover, index, defaultCover,
                        [self, song = id] { return self && self->id == song; });
}

void SongItemCallBack::ShowLockState(SongLockState state) {
    engine::GameObject& cell = gameObject();
    if (auto* background = cell.GetComponent<engine::Image>())
        background->sprite = state == SongLockState::Playable ? unlockBg : lockBg;
    Show(cell, "btn_unlock", state == SongLockState::CoinLocked);
    Show(cell, "btn_unlockByVideo", state == SongLockState::VideoLocked);
    Show(cell, "img_unlock", state == SongLockState::StarLocked);
    Show(cell, "btn_play", state == SongLockState::Playable);
    Show(cell, "panel_song_star", state == SongLockState::Playable);
    Show(cell, "btn_favorite", state == SongLockState::Playable);
    if (state == SongLockState::StarLocked)
        SetText(cell, "img_unlock/text_star_number", SongLibManager::getInstance().unlockStarList[index]);
}

void SongItemCallBack::ClickFavoite() {
    EngineCalls::PlaySound("tap");
    auto* favorite = Part<engine::Image>(gameObject(), "btn_favorite");
    const bool marking = !favorite || favorite->sprite == noFavoriteImg;
    if (favorite) favorite->sprite = marking ? isFavoriteImg : noFavoriteImg;
    PlayerLocalData::setIsFavorite(id, marking ? 1 : 0);
    std::vector<std::string>& favorites = SongLibManager::getInstance().favoriteIDList;
    if (marking) {
        favorites.push_back(id);
        std::sort(favorites.begin(), favorites.end());
    } else if (auto found = std::find(favorites.begin(), favorites.end(), id); found != favorites.end()) {
        favorites.erase(found);
    }
}

void SongItemCallBack::ClickBuySong() {
    EngineCalls::PlaySound("tap");
    if (index < 0) return;
    const int price = NumberText::ParseInt(SongLibManager::getInstance().unlockCoinList[index]).value_or(0);
    if (PlayerLocalData::PlayerCoin() < price) {
        EngineCalls::ShowToast("lack of coins");
        return;
    }
    {
        const engine::PreferenceGroup group = PlayerLocalData::Group();
        PlayerLocalData::PlayerCoin(PlayerLocalData::PlayerCoin() - price);
        PlayerLocalData::setSongIsLock(id, 1);
    }
    ShowLockState(SongLockState::Playable);
    if (engine::Engine::Current().ActiveSceneName() == SceneNames::Main) TopBar::ShowCoins();
}

void SongItemCallBack::UnlockSongByVideo() {
    EngineCalls::PlaySound("tap");
    engine::Weak<SongItemCallBack> self(this);
    RewardedVideo::Show(*this, AnalyticsEvents::VideoForUnlock, [self, song = id] {
        PlayerLocalData::setSongIsLock(song, 1);
        if (SongItemCallBack* item = self.Get(); item && item->id == song)
            item->ShowLockState(SongLockState::Playable);
    });
}
