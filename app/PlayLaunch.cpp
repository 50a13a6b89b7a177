#include "app/PlayLaunch.h"

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/services/DataFolders.h"
#include "game/gameplay/NoteManager.h"
#include "game/library/DataLoadManager.h"
#include "game/library/ImportedSongs.h"
#include "game/library/SongLibManager.h"
#include "game/player/PlayerLocalData.h"
#include "game/results/ResultSceneManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/ResultScene.h"

bool PlayLaunch::LoadCatalogue(const engine::DataFolders& folders) {
    SongLibManager& library = SongLibManager::getInstance();
    if (library.IsLoaded()) return true;
    std::ifstream file(folders.StreamingAssetsPath() / "SongLib" / "songLib.json", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    if (!file) {
        engine::LogError("the song catalogue could not be read");
        return false;
    }
    DataLoadManager::FillCatalogue(text.str(), library);
    ImportedSongs::AddTo(library);
    library.MarkLoaded();
    return true;
}

bool PlayLaunch::Start(engine::Engine& engine, const engine::DataFolders& folders, std::string_view songId) {
    if (!LoadCatalogue(folders)) return false;
    SongLibManager& library = SongLibManager::getInstance();
    int song = library.IndexOf(songId);
    if (song < 0) {
        engine::LogError("--play: no song \"" + std::string(songId) + "\" in the catalogue");
        return false;
    }
    // The main scene writes these before a player's first play; a play started from here
    // must not have them written after it, over the stars it earned.
    PlayerLocalData::ApplyFirstRunValues();
    PlayerLocalData::songID(library.songIDList[song]);
    PlayerLocalData::videoID(library.songVideoIDList[song]);
    PlayerLocalData::chartFileName(library.songNameList[song] + "-" + library.difficultyList[song]);
    PlayerLocalData::Hp(library.songHpList[song]);
    engine.LoadScene(GameScene::Name);
    return true;
}

bool PlayLaunch::IsOver() {
    engine::Engine& engine = engine::Engine::Current();
    if (engine.ActiveSceneName() != ResultScene::Name) return false;
    // Asked every frame: the screen's manager is found once per screen.
    static engine::Weak<ResultSceneManager> result;
    if (!result) result = engine.FindObjectOfType<ResultSceneManager>();
    return result && result->EndButtonsShown();
}

bool PlayLaunch::HasPlayed(double seconds) {
    // The session comes with the music; before it the track clock means nothing.
    const NoteManager* notes = NoteManager::instance;
    return notes && notes->Session() && notes->GetTrackTime() >= seconds;
}

bool PlayLaunch::LoadFailed() {
    NoteManager* notes = NoteManager::instance;
    return notes && notes->LoadFailed();
}
