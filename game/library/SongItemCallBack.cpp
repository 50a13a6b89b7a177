/*
 * Fills a recycled list cell for one song and handles its buttons. ScrollCellIndex turns a row of
 * the current list into a song id, then into a catalogue position, and the rest of the cell is
 * drawn from `id` and `index`. Buying, video unlocking and favourites write to PlayerLocalData
 * first or alongside, then change the cell's look. Work that finishes later holds a weak reference
 * and the song id it started with, because the cell can be destroyed or given another song
 * meanwhile.
 */
#include "game/library/SongItemCallBack.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/ConfirmDialog.h"
#include "game/common/EngineCalls.h"
#include "game/common/NumberText.h"
#include "game/contract/AnalyticsEvents.h"
#include "game/contract/ObjectNames.h"
#include "game/contract/SceneNames.h"
#include "game/library/ImportedSongs.h"
#include "game/library/MainSceneButtonController.h"
#include "game/library/MainSceneParts.h"
#include "game/library/SongCover.h"
#include "game/library/SongLibManager.h"
#include "game/library/SongListSource.h"
#include "game/player/PlayerLocalData.h"
#include "game/player/TopBar.h"
#include "game/toolkit/RewardedVideo.h"

namespace {

void Show(const engine::ObjectHandle& object, bool shown) {
    if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

// Like Show, does nothing when the object is gone, so a cell whose template lacks a part still
// fills the others.
void SetText(const engine::Weak<engine::Text>& label, const std::string& text) {
    if (engine::Text* shown = label.Get()) shown->text = text;
}

// Replaces every listener of the button by one action.
void Bind(const engine::Weak<engine::Button>& target, std::function<void()> action) {
    if (engine::Button* button = target.Get()) {
        // A recycled cell is bound again for each song it shows. Without the removal one click
        // would also run the actions of earlier songs.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(action));
    }
}

}  // namespace

// `idx` is a row of the list the cells read, while `index` is a position in the whole catalogue.
// On the hard tab, row 0 can be catalogue song 7, so the parallel lists must be read with `index`,
// never with `idx`.
void SongItemCallBack::ScrollCellIndex(int idx) {
    const std::vector<std::string>* source = SongListSource::Current();
    SongLibManager& library = SongLibManager::getInstance();
    // With no current list the cell keeps the id it has and is redrawn for that song.
    if (source) {
        if (idx < 0 || idx >= static_cast<int>(source->size())) return;
        id = (*source)[idx];
    }
    index = library.IndexOf(id);
    // An id the catalogue does not hold ends here, before `index` is used to read the parallel
    // lists.
    if (index < 0) return;
    engine::GameObject& cell = gameObject();

    if (auto* favorite = parts.favorite.Get())
        favorite->sprite = PlayerLocalData::getIsFavorite(id) == 1 ? isFavoriteImg : noFavoriteImg;
    cell.SetName("SongItem" + std::to_string(idx));
    if (auto* badge = parts.difficulty.Get()) {
        const std::string& difficulty = library.difficultyList[index];
        if (difficulty == "easy") badge->sprite = easyImg;
        if (difficulty == "normal") badge->sprite = normalImg;
        if (difficulty == "hard") badge->sprite = hardImg;
    }
    // Must follow the assignment of `index`: both the decision and the star threshold shown for a
    // star lock depend on it.
    ShowLockState(SongUnlock::Decide(library, index));
    SetText(parts.songName, library.songNameList[index]);
    // A song from outside names its chart's own difficulty too ("Insane", "Challenge").
    const ImportedChartInfo* imported = ImportedSongs::Find(id);
    SetText(parts.artistName, imported ? library.artistNameList[index] + "  \xC2\xB7  " + imported->difficulty
                                       : library.artistNameList[index]);
    SetText(parts.price, library.unlockCoinList[index]);

    // The action copies the id and position instead of reading the cell, so it needs only the menu
    // controller to be alive when clicked.
    Bind(parts.play, [menu = parts.menu, song = id, at = index] {
        if (MainSceneButtonController* buttons = menu.Get()) buttons->PlayCatalogueSong(song, at);
    });
    Bind(parts.ranking, [menu = parts.menu, song = id] {
        MainSceneButtonController* buttons = menu.Get();
        if (!buttons) return;
        PlayerLocalData::songID(song);
        buttons->ClickShowLayerButton(ObjectNames::RankingMask);
        buttons->ClickRankBtn(song);
    });

    // More stars than slots is outside the record: three at most are shown.
    const int stars = std::clamp(PlayerLocalData::getSongStar(id), 0, 3);
    // Slots count from 1 and the array from 0. With 2 stars, slots 1 and 2 get the lit picture and
    // slot 3 the unlit one, which also resets what a previous song left there.
    for (int slot = 1; slot <= 3; ++slot) {
        if (auto* star = parts.star[slot - 1].Get()) star->sprite = slot <= stars ? starImg : nostarImg;
    }

    // The check passed to SongCover holds only while the cell lives and still shows this song. If
    // the cell moved from song A to song B, it is false for A's picture.
    engine::Weak<SongItemCallBack> self(this);
    if (auto* cover = parts.cover.Get())
        SongCover::Show(*this, *cover, index, defaultCover,
                        [self, song = id] { return self && self->id == song; });
}

// Sets every part that depends on the state, both on and off, so a recycled cell keeps nothing
// from its last state. Play, stars and favourite show only for a playable song; each locked state
// shows just its own unlock object.
void SongItemCallBack::ShowLockState(SongLockState state) {
    engine::GameObject& cell = gameObject();
    if (auto* background = cell.GetComponent<engine::Image>())
        background->sprite = state == SongLockState::Playable ? unlockBg : lockBg;
    Show(parts.buy, state == SongLockState::CoinLocked);
    Show(parts.unlockByVideo, state == SongLockState::VideoLocked);
    Show(parts.starLock, state == SongLockState::StarLocked);
    if (auto* play = parts.play.Get()) play->gameObject().SetActive(state == SongLockState::Playable);
    Show(parts.stars, state == SongLockState::Playable);
    if (auto* favorite = parts.favorite.Get())
        favorite->gameObject().SetActive(state == SongLockState::Playable);
    if (state == SongLockState::StarLocked)
        SetText(parts.starsNeeded, SongLibManager::getInstance().unlockStarList[index]);
}

void SongItemCallBack::ClickFavoite() {
    EngineCalls::PlaySound("tap");
    auto* favorite = parts.favorite.Get();
    // The picture on the button is what tells marked from unmarked here, compared by pointer with
    // noFavoriteImg. ScrollCellIndex sets it from the stored flag, so the two must stay in step.
    const bool marking = !favorite || favorite->sprite == noFavoriteImg;
    if (favorite) favorite->sprite = marking ? isFavoriteImg : noFavoriteImg;
    PlayerLocalData::setIsFavorite(id, marking ? 1 : 0);
    std::vector<std::string>& favorites = SongLibManager::getInstance().favoriteIDList;
    if (marking) {
        favorites.push_back(id);
        // Sorting is by text, so "s10" comes before "s2". The favourites tab reads this same list,
        // but the visible cells are not refilled here.
        std::sort(favorites.begin(), favorites.end());
    } else if (auto found = std::find(favorites.begin(), favorites.end(), id); found != favorites.end()) {
        favorites.erase(found);
    }
}

void SongItemCallBack::ClickBuySong() {
    EngineCalls::PlaySound("tap");
    if (index < 0) return;
    // A price that is not a number counts as 0.
    const int price = NumberText::ParseInt(SongLibManager::getInstance().unlockCoinList[index]).value_or(0);
    // Having exactly the price is enough: 100 coins buy a song for 100 and leave 0.
    if (PlayerLocalData::PlayerCoin() < price) {
        EngineCalls::ShowToast("lack of coins");
        return;
    }
    {
        // The group object lives until the end of this block, so it spans both the coin deduction
        // and the unlock mark, and is gone before the cell is redrawn.
        const engine::PreferenceGroup group = PlayerLocalData::Group();
        PlayerLocalData::PlayerCoin(PlayerLocalData::PlayerCoin() - price);
        PlayerLocalData::setSongIsLock(id, 1);
    }
    ShowLockState(SongLockState::Playable);
    if (engine::Engine::Current().ActiveSceneName() == SceneNames::Main) TopBar::ShowCoins();
}

std::string SongItemCallBack::BuyQuestion(int price) {
    return "Unlock for " + std::to_string(price) + " coins?";
}

void SongItemCallBack::AskToBuySong() {
    if (index < 0) return;
    const int price = NumberText::ParseInt(SongLibManager::getInstance().unlockCoinList[index]).value_or(0);
    // The dialog is optional. Without one the purchase goes ahead directly, and ClickBuySong
    // checks the coins again in either case, so coins spent while the question is open are
    // noticed.
    ConfirmDialog* dialog = MainSceneParts::Current().confirm.Get();
    // Short of coins, the purchase says so without a question.
    if (!dialog || PlayerLocalData::PlayerCoin() < price) return ClickBuySong();
    dialog->Ask(BuyQuestion(price), [self = engine::Weak<SongItemCallBack>(this), song = id] {
        // The cell may show another song by now.
        if (SongItemCallBack* cell = self.Get(); cell && cell->id == song) cell->ClickBuySong();
    });
}

void SongItemCallBack::UnlockSongByVideo() {
    EngineCalls::PlaySound("tap");
    engine::Weak<SongItemCallBack> self(this);
    // The unlock is stored under the captured id, so the reward counts even when the cell is gone
    // or shows another song by then. Only the redraw needs the cell to be still on that song.
    RewardedVideo::Show(*this, AnalyticsEvents::VideoForUnlock, [self, song = id] {
        PlayerLocalData::setSongIsLock(song, 1);
        if (SongItemCallBack* item = self.Get(); item && item->id == song)
            item->ShowLockState(SongLockState::Playable);
    });
}
