/*
 * Keeps the process-wide list of charts from outside, fills it by scanning song folders and copies
 * it into the song catalogue. Load scans on the calling thread; LoadInBackground, where threads
 * exist, scans on its own thread and posts the result to a work queue, where Finish stores it.
 * Scan and catalogue may be ready in either order, so AddTo can be called from both sides and
 * skips songs already there. The list has no lock: the scan thread builds a separate vector and
 * reports progress through atomics.
 */
#include "game/library/ImportedSongs.h"

#include <sstream>
#ifndef __EMSCRIPTEN__
#include <atomic>
#include <thread>
#endif

#include "engine/audio/AudioClip.h"
#include "engine/audio/Loudness.h"
#include "engine/core/Log.h"
#include "engine/core/WorkQueue.h"
#include "engine/services/Settings.h"
#include "game/library/SongLibManager.h"
#include "game/library/SongListSource.h"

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

// The data folder's songs/, the folders given, then those of the setting.
std::vector<std::filesystem::path> SongFolders(const std::filesystem::path& dataFolder,
                                               const std::vector<std::filesystem::path>& extraFolders,
                                               const engine::Settings& settings) {
    std::vector<std::filesystem::path> folders{dataFolder / "songs"};
    folders.insert(folders.end(), extraFolders.begin(), extraFolders.end());
    std::istringstream listed(settings.GetString("SongFolders"));
    // The setting is split at colons and empty entries are skipped, so "a::b" adds the folders a
    // and b.
    for (std::string folder; std::getline(listed, folder, ':');)
        if (!folder.empty()) folders.emplace_back(folder);
    return folders;
}

void Finish(std::vector<ImportedChartInfo> songs, const std::filesystem::path& indexFile) {
    ImportedSongs::Use(std::move(songs));
    // Use clears the index path, so this has to come after it; otherwise loudness measured later
    // would not be recorded.
    IndexFile() = indexFile;
    engine::Log("songs: " + std::to_string(ImportedSongs::All().size()) + " charts from outside");
    // A catalogue loaded while the scan ran takes them now, and a song list on screen shows
    // them; one loaded later takes them itself.
    if (!SongLibManager::getInstance().IsLoaded()) return;
    ImportedSongs::AddTo(SongLibManager::getInstance());
    SongListSource::Refill();
}

}  // namespace

void ImportedSongs::Load(const std::filesystem::path& dataFolder,
                         const std::vector<std::filesystem::path>& extraFolders,
                         const engine::Settings& settings) {
    const std::filesystem::path index = dataFolder / "songs-index.json";
    ScanOptions options;
    options.unpackInto = dataFolder / "songs";
    Finish(SongFolderScan::Scan(SongFolders(dataFolder, extraFolders, settings), index, options), index);
}

#ifndef __EMSCRIPTEN__
namespace {

struct BackgroundScan {
    std::jthread thread;
    std::atomic<bool> running{false};
    std::atomic<std::size_t> done{0}, total{0};
};

BackgroundScan& Background() {
    static BackgroundScan scan;
    return scan;
}

}  // namespace

void ImportedSongs::LoadInBackground(const std::filesystem::path& dataFolder,
                                     const std::vector<std::filesystem::path>& extraFolders,
                                     const engine::Settings& settings, engine::WorkQueue& mainThread) {
    StopBackgroundScan();
    BackgroundScan& scan = Background();
    scan.done = 0;
    scan.total = 0;
    scan.running = true;
    // The folders are worked out on the calling thread, so the scan does not read the settings
    // while it runs. The queue and the scan state are captured by reference and must outlive the
    // thread.
    scan.thread = std::jthread([folders = SongFolders(dataFolder, extraFolders, settings), dataFolder,
                                &mainThread, &scan](std::stop_token stop) {
        const std::filesystem::path index = dataFolder / "songs-index.json";
        ScanOptions options{.unpackInto = dataFolder / "songs",
                            .progress =
                                [&scan](std::size_t done, std::size_t total) {
                                    // The total is stored before the count, and Progress reads
                                    // them the other way round, so a count it reads comes with a
                                    // total at least as recent.
                                    scan.total = total;
                                    scan.done = done;
                                },
                            .stop = stop};
        std::vector<ImportedChartInfo> songs = SongFolderScan::Scan(folders, index, options);
        // A stopped scan may be incomplete, so its result is dropped and the list in use stays as
        // it is.
        if (stop.stop_requested()) return;
        // The one who stops the scan waits for this thread, so the queue is there to post to.
        mainThread.Post([songs = std::move(songs), index, &scan]() mutable {
            Finish(std::move(songs), index);
            // Cleared only after Finish, so the scan counts as running until its songs are in the
            // list.
            scan.running = false;
        });
    });
}

void ImportedSongs::StopBackgroundScan() {
    BackgroundScan& scan = Background();
    // There is nothing to join before the first scan or after an earlier stop. A thread that ran
    // to its end is still joinable and is joined here.
    if (scan.thread.joinable()) {
        scan.thread.request_stop();
        scan.thread.join();
    }
    // A scan that was stopped returns without posting, so its own clearing of the flag would not
    // happen.
    scan.running = false;
}

ImportedSongs::ScanProgress ImportedSongs::Progress() {
    const BackgroundScan& scan = Background();
    return {scan.running.load(), scan.done.load(), scan.total.load()};
}

#else
// The browser has no threads: the songs folder (in its stored data folder) is read at once.
void ImportedSongs::LoadInBackground(const std::filesystem::path& dataFolder,
                                     const std::vector<std::filesystem::path>& extraFolders,
                                     const engine::Settings& settings, engine::WorkQueue&) {
    Load(dataFolder, extraFolders, settings);
}

void ImportedSongs::StopBackgroundScan() {}

ImportedSongs::ScanProgress ImportedSongs::Progress() {
    return {};
}
#endif

void ImportedSongs::MeasureMusic(const std::filesystem::path& dataFolder,
                                 const std::set<std::string>& songIDs) {
    const std::filesystem::path index = dataFolder / "songs-index.json";
    std::set<std::filesystem::path> measured;
    for (const ImportedChartInfo& chart : SongFolderScan::Scan({dataFolder / "songs"}, index)) {
        // The insert comes last, so only a chart that needs measuring marks its music. Charts
        // sharing a file cost one decode, and one ruled out by its id does not block another with
        // the same music.
        if (chart.loudness || !songIDs.contains(chart.id) || !measured.insert(chart.music).second) continue;
        const engine::AudioClip clip = engine::AudioClip::Load(chart.music);
        if (const auto loudness = engine::MeasureLoudness(clip.Samples()))
            SongFolderScan::RecordLoudness(index, chart.music, *loudness);
    }
}

const std::vector<ImportedChartInfo>& ImportedSongs::All() {
    return Songs();
}

void ImportedSongs::Use(std::vector<ImportedChartInfo> songs) {
    Songs() = std::move(songs);
    // Without an index path, MusicGain keeps what it measures in memory only.
    IndexFile().clear();
}

float ImportedSongs::MusicGain(const ImportedChartInfo& song, const engine::AudioClip& music) {
    std::optional<engine::Loudness> loudness = song.loudness;
    if (!loudness) {
        loudness = engine::MeasureLoudness(music.Samples());
        if (!loudness) return 1;  // silence has no level to bring
        const std::filesystem::path measured = song.music;
        // Every listed chart with the same music takes the figure, so a later call for any of them
        // skips the measuring.
        for (ImportedChartInfo& other : Songs())
            if (other.music == measured) other.loudness = loudness;
        if (!IndexFile().empty()) SongFolderScan::RecordLoudness(IndexFile(), measured, *loudness);
        engine::Log("songs: " + measured.string() + " measures " + std::to_string(loudness->lufs) + " LUFS");
    }
    return engine::GainTo(*loudness, SongLoudnessLufs);
}

// The pointer leads into the list itself, so it must not be kept past a call to Use, which
// replaces the list.
const ImportedChartInfo* ImportedSongs::Find(std::string_view songID) {
    for (const ImportedChartInfo& song : Songs())
        if (song.id == songID) return &song;
    return nullptr;
}

int ImportedSongs::StartingLife(std::string_view tab) {
    // A tab other than "hard" or "normal" gets 10, matching AddTo, which files such a song under
    // easy.
    return tab == "hard" ? 6 : tab == "normal" ? 8 : 10;
}

void ImportedSongs::AddTo(SongLibManager& catalogue) {
    for (const ImportedChartInfo& song : Songs()) {
        if (catalogue.IndexOf(song.id) >= 0) continue;
        // The lists from here to UnlockVideoList run in parallel by position, so each song must
        // add exactly one value to each, even an empty one, or later songs would be read with
        // another's data.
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
