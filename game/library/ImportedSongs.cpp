#include "game/library/ImportedSongs.h"

#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Loudness.h"
#include "engine/core/Log.h"
#include "engine/services/Settings.h"
#include "game/library/SongLibManager.h"

namespace {

std::vector<ImportedChartInfo>& Songs() {
    static std::vector<ImportedChartInfo> songs;
    return songs;
}

// The index of the last Load; none for songs a test set.
std::filesystem::path& IndexFile() {
    static std::filesystem::path file;
    return file;
}

}  // namespace

void ImportedSongs::Load(const std::filesystem::path& dataFolder,
                         const std::vector<std::filesystem::path>& extraFolders,
                         const engine::Settings& settings) {
    std::vector<std::filesystem::path> folders{dataFolder / "songs"};
    folders.insert(folders.end(), extraFolders.begin(), extraFolders.end());
    std::istringstream listed(settings.GetString("SongFolders"));
    for (std::string folder; std::getline(listed, folder, ':');)
        if (!folder.empty()) folders.emplace_back(folder);
    Use(SongFolderScan::Scan(folders, dataFolder / "songs-index.json"));
    IndexFile() = dataFolder / "songs-index.json";
    engine::Log("songs: " + std::to_string(All().size()) + " charts from outside");
}

const std::vector<ImportedChartInfo>& ImportedSongs::All() {
    return Songs();
}

void ImportedSongs::Use(std::vector<ImportedChartInfo> songs) {
    Songs() = std::move(songs);
    IndexFile().clear();
}

float ImportedSongs::MusicGain(const ImportedChartInfo& song, const engine::AudioClip& music) {
    std::optional<engine::Loudness> loudness = song.loudness;
    if (!loudness) {
        loudness = engine::MeasureLoudness(music.Samples());
        if (!loudness) return 1;  // silence has no level to bring
        const std::filesystem::path measured = song.music;
        for (ImportedChartInfo& other : Songs())
            if (other.music == measured) other.loudness = loudness;
        if (!IndexFile().empty()) SongFolderScan::RecordLoudness(IndexFile(), measured, *loudness);
        engine::Log("songs: " + measured.string() + " measures " + std::to_string(loudness->lufs) + " LUFS");
    }
    return engine::GainTo(*loudness, SongLoudnessLufs);
}

const ImportedChartInfo* ImportedSongs::Find(std::string_view songID) {
    for (const ImportedChartInfo& song : Songs())
        if (song.id == songID) return &song;
    return nullptr;
}

int ImportedSongs::StartingLife(std::string_view tab) {
    return tab == "hard" ? 6 : tab == "normal" ? 8 : 10;
}

void ImportedSongs::AddTo(SongLibManager& catalogue) {
    for (const ImportedChartInfo& song : Songs()) {
        if (catalogue.IndexOf(song.id) >= 0) continue;
        catalogue.songIDList.push_back(song.id);
        catalogue.songNameList.push_back(song.title);
        catalogue.artistNameList.push_back(song.artist);
        catalogue.difficultyList.push_back(song.tab);
        catalogue.unlockCoinList.push_back("0");
        catalogue.unlockStarList.push_back("0");
        catalogue.songVideoIDList.push_back("");
        catalogue.songHpList.push_back(StartingLife(song.tab));
        catalogue.songCoverUrlList.push_back("");
        catalogue.UnlockVideoList.push_back("0");
        (song.tab == "hard"     ? catalogue.hardIDList
         : song.tab == "normal" ? catalogue.normalIDList
                                : catalogue.easyIDList)
            .push_back(song.id);
        catalogue.myIDList.push_back(song.id);
    }
}
