/*
 * Carries a replay and the scene to return to across scene changes, in one static state. Start
 * picks the song in PlayerLocalData, then Open stores the replay and loads the game scene, where
 * Take empties the slot. SceneAfter sets a mark that TakeReturned reads and clears.
 */
#include "game/library/ReplayWatch.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/contract/SceneNames.h"
#include "game/library/SongLibManager.h"
#include "game/player/PlayerLocalData.h"

namespace {

struct State {
    std::optional<play::Replay> pending;
    std::string returnTo = SceneNames::Main;
    bool returned = false;
};

State& Watch() {
    static State state;
    return state;
}

}  // namespace

bool ReplayWatch::Start(play::Replay replay, std::string returnTo) {
    SongLibManager& library = SongLibManager::getInstance();
    const int index = library.IndexOf(replay.chart.songId);
    const auto song = static_cast<std::size_t>(index);
    // The negative index is tested first, since its cast to size_t is a huge number. Name and
    // difficulty are required because the chart file name is built from both; the video and HP
    // lists may be shorter.
    if (index < 0 || song >= library.songNameList.size() || song >= library.difficultyList.size()) {
        engine::LogWarning("replay: song \"" + replay.chart.songId +
                           "\" is not in the catalogue; not watched");
        return false;
    }
    PlayerLocalData::songID(library.songIDList[song]);
    PlayerLocalData::videoID(song < library.songVideoIDList.size() ? library.songVideoIDList[song] : "");
    PlayerLocalData::chartFileName(library.songNameList[song] + "-" + library.difficultyList[song]);
    if (song < library.songHpList.size()) PlayerLocalData::Hp(library.songHpList[song]);
    Open(std::move(replay), std::move(returnTo));
    return true;
}

void ReplayWatch::Open(play::Replay replay, std::string returnTo) {
    State& watch = Watch();
    // Stored before LoadScene, so the replay is waiting when the game scene asks for it.
    watch.pending = std::move(replay);
    watch.returnTo = std::move(returnTo);
    engine::Engine::Current().LoadScene(SceneNames::Game);
}

std::optional<play::Replay> ReplayWatch::Take() {
    std::optional<play::Replay> replay = std::move(Watch().pending);
    // A moved-from optional still holds a value, so without the reset a second Take would hand out
    // an emptied replay.
    Watch().pending.reset();
    return replay;
}

std::string ReplayWatch::SceneAfter() {
    Watch().returned = true;
    return Watch().returnTo;
}

bool ReplayWatch::TakeReturned() {
    const bool returned = Watch().returned;
    Watch().returned = false;
    return returned;
}
