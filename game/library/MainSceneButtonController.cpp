/*
 * Turns presses in the main scene into changes of the player's record, the search result and the
 * visible pages and layers. Scene objects come from MainSceneParts::Current() or by name under the
 * canvas, and absent ones are skipped. Search writes matching ids into songLib.searchIDList and
 * then refills the list. A cell's play runs from PlayCatalogueSong to ClickPlay, which either
 * loads the game scene or opens the energy layer. The page buttons go through ShowPages, which
 * sets every page object on each call.
 */
#include "game/library/MainSceneButtonController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/common/EngineCalls.h"
#include "game/common/GameLayerManager.h"
#include "game/common/SceneFind.h"
#include "game/contract/AnalyticsEvents.h"
#include "game/contract/ObjectNames.h"
#include "game/contract/SceneNames.h"
#include "game/library/ColletionPanel.h"
#include "game/library/ImportedSongs.h"
#include "game/library/MainSceneParts.h"
#include "game/library/SearchText.h"
#include "game/library/SongLibManager.h"
#include "game/library/SongListSource.h"
#include "game/online/RankingPanel.h"
#include "game/player/DateTimeText.h"
#include "game/player/PlayerLocalData.h"
#include "game/player/TopBar.h"
#include "game/toolkit/RewardedVideo.h"

using namespace EngineCalls;

namespace {

void Show(const engine::ObjectHandle& object, bool shown) {
    if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

// The catalogue's names folded for search, each once per name: folding them all again on
// every key took a frame's budget several times over with a library of thousands of songs.
const std::vector<std::string>& FoldedNames(const std::vector<std::string>& names) {
    // `of` holds the raw name from which the entry of `folded` at the same index was made, so only
    // positions whose name changed are folded again. Both outlive the call and are shared by every
    // instance; the returned reference shows the latest call's names.
    static std::vector<std::string> of, folded;
    of.resize(names.size());
    folded.resize(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (of[i] == names[i]) continue;
        of[i] = names[i];
        folded[i] = SearchText::Fold(names[i]);
    }
    return folded;
}

}  // namespace

MainSceneButtonController::MainSceneButtonController() : songLib(SongLibManager::getInstance()) {}

void MainSceneButtonController::Search() {
    songLib.searchIDList.clear();
    // Without a search field the query is folded from empty text, as if the player had typed
    // nothing.
    engine::InputField* input = MainSceneParts::Current().search.Get();
    const std::string query = SearchText::Fold(input ? input->GetText() : std::string());
    const std::vector<std::string>& names = FoldedNames(songLib.songNameList);
    // A name and its id share an index, and the loop ends with the shorter list.
    for (std::size_t i = 0; i < names.size() && i < songLib.songIDList.size(); ++i)
        if (Bdt(names[i], query)) songLib.searchIDList.push_back(songLib.songIDList[i]);
    // The flag follows the query and not the number of matches, so a search that finds nothing
    // still counts as a search.
    PlayerLocalData::searchFlag(!query.empty());
    // An empty search shows the selected tab again: the count follows the list the cells read.
    SongListSource::Refill();
}

bool MainSceneButtonController::Bdt(std::string_view text, std::string_view str) {
    if (str.empty()) return false;
    // `p` only moves forward, which enforces the order. In "abc", "ac" stops at 0 and then 2 and
    // matches; "ca" stops at 2, runs to the end looking for a, and fails.
    std::size_t p = 0;
    for (char c : str) {
        while (p < text.size() && text[p] != c) ++p;
        if (p == text.size()) return false;
    }
    return true;
}

void MainSceneButtonController::ClickPlay(const std::string& videoID, const std::string& charFileName) {
    PlaySound("start");
    PlayerLocalData::videoID(videoID);
    PlayerLocalData::chartFileName(charFileName);
    // The period's start and the energy it takes are saved together.
    const engine::PreferenceGroup group = PlayerLocalData::Group();
    // The energy is read before the unit is taken: a paid play from 5 leaves 4 and starts the
    // recovery period now, while one from 4 leaves the running period's start untouched.
    if (PlayerLocalData::PlayerEnergy() >= 5) PlayerLocalData::energyTimeCount(DateTimeText::Format(Now()));
    const bool tutorial = charFileName == TutorialChart;
    // The tutorial chart starts even with no energy and costs none. Any other play refused here
    // has already written its video and chart into the record.
    if (PlayerLocalData::PlayerEnergy() <= 0 && !tutorial) {
        ClickShowLayerButton(ObjectNames::EnergyMask);
        return;
    }
    if (!tutorial) PlayerLocalData::PlayerEnergy(PlayerLocalData::PlayerEnergy() - 1);
    SendEvent(AnalyticsEvents::ClickPlay, PlayerLocalData::SongId());
    engine::Engine::Current().LoadScene(SceneNames::Game);
}

// `index` must be a valid position in the catalogue's parallel lists, as it is used unchecked for
// the life, video, name and difficulty. The id is written before ClickPlay, whose analytics event
// reads it back from the record.
void MainSceneButtonController::PlayCatalogueSong(const std::string& songID, int index) {
    PlayerLocalData::songID(songID);
    PlayerLocalData::Hp(songLib.songHpList[index]);
    ClickPlay(songLib.songVideoIDList[index],
              songLib.songNameList[index] + "-" + songLib.difficultyList[index]);
}

void MainSceneButtonController::DisplayButton(engine::GameObject& pressed) {
    const MainSceneParts& scene = MainSceneParts::Current();
    Show(scene.songsMarker, scene.navigation[0].Get() == &pressed);
    for (const engine::ObjectHandle& handle : scene.navigation) {
        engine::GameObject* button = handle.Get();
        if (!button) continue;
        const bool current = button == &pressed;
        // The other buttons' pictures turn fully transparent but their objects stay active, so
        // they can still be pressed; only the current one stops being interactable.
        if (auto* picture = button->GetComponent<engine::Image>())
            picture->color = {1, 1, 1, current ? 1.0f : 0.0f};
        if (auto* clickable = button->GetComponent<engine::Button>()) clickable->interactable = !current;
    }
}

void MainSceneButtonController::ShowPages(bool collection, bool songs, bool newSongs) {
    PlaySound("tap");
    const MainSceneParts& scene = MainSceneParts::Current();
    if (ColletionPanel* panel = scene.collection.Get()) panel->gameObject().SetActive(collection);
    Show(scene.songPage, songs);
    if (engine::ScrollList* list = scene.songList.Get()) list->gameObject().SetActive(songs);
    Show(scene.newSongs, newSongs);
    Show(scene.updates, newSongs);
}

void MainSceneButtonController::ClickCollection() {
    ShowPages(true, false, false);
    if (ColletionPanel* panel = MainSceneParts::Current().collection.Get()) panel->ShowPage();
}

void MainSceneButtonController::ClickNewSong() {
    ShowPages(false, false, true);
}

void MainSceneButtonController::ClickMusic() {
    ShowPages(false, true, false);
    if (engine::ScrollList* scroll = MainSceneParts::Current().songList.Get()) scroll->RefillCells();
}

void MainSceneButtonController::ClickShowLayerButton(const std::string& layerName) {
    PlaySound("popIn");
    engine::GameObject* layer = SceneFind::Under(ObjectNames::Canvas, layerName);
    if (!layer) return;
    GameLayerManager::Open(*layer);
    if (layerName != ObjectNames::RankingMask) return;
    const int song = songLib.IndexOf(PlayerLocalData::SongId());
    // A song that is not in the catalogue leaves the layer open with the title it had before.
    if (song < 0) return;
    if (auto* name = rankingPanel.songName.Get()) name->text = songLib.songNameList[song];
    const ImportedChartInfo* imported = ImportedSongs::Find(songLib.songIDList[song]);
    // An imported song shows the difficulty from its own chart info, a shipped one that of the
    // catalogue list.
    if (auto* difficulty = rankingPanel.difficulty.Get())
        difficulty->text = "[" + (imported ? imported->difficulty : songLib.difficultyList[song]) + "]";
}

void MainSceneButtonController::ClickCloseButton() {
    PlaySound("popOut");
    GameLayerManager::CloseTop();
}

void MainSceneButtonController::ClickRankBtn(const std::string& songID) {
    // Imported songs get the local ranking only, so the rank pictures are not passed for them.
    if (ImportedSongs::Find(songID)) return RankingPanel::ShowLocalOnly(rankingPanel, songID);
    RankingPanel::Load(rankingPanel, songID,
                       {mImg_rank_frist, mImg_rank_second, mImg_rank_thirty, mImg_rank_zero});
}

void MainSceneButtonController::ClickGiftBtn() {
    RewardedVideo::Show(*this, AnalyticsEvents::VideoForHomeCoins, [] {
        // The balance is read when the callback runs, not when the button is pressed, so coins
        // gained or spent in between are kept.
        PlayerLocalData::PlayerCoin(PlayerLocalData::PlayerCoin() + CoinGift);
        TopBar::ShowCoins();
        // The amount in this text is written out separately from CoinGift, so the two have to
        // change together.
        ShowToast("Get 100 coins!");
    });
}
