#pragma once
// The songs from outside of this run, read from the songs folders when the game starts,
// and how they join the catalogue: unlocked, each under its tab, and on "My songs".

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/library/SongFolderScan.h"

namespace engine {
class AudioClip;
class Settings;
class WorkQueue;
}  // namespace engine
class SongLibManager;

class ImportedSongs {
public:
    ImportedSongs() = delete;

    // Scans the data folder's songs/ and the folders given (--songs), then those of the
    // setting "SongFolders" (separated by ':'), keeping the index in the data folder.
    static void Load(const std::filesystem::path& dataFolder,
                     const std::vector<std::filesystem::path>& extraFolders,
                     const engine::Settings& settings);
    // The same scan on a thread of its own, so a first scan of a large library blocks no
    // frame: its songs join (and the catalogue, once that is loaded) on the main thread
    // through `mainThread` when it ends. .osz files dropped in the data folder's songs/ are
    // unpacked by it.
    static void LoadInBackground(const std::filesystem::path& dataFolder,
                                 const std::vector<std::filesystem::path>& extraFolders,
                                 const engine::Settings& settings, engine::WorkQueue& mainThread);
    // Asks a background scan to stop and waits for it: before the queue it posts to goes.
    static void StopBackgroundScan();
    struct ScanProgress {
        bool running = false;
        std::size_t done = 0, total = 0;  // files of the current step
    };
    static ScanProgress Progress();
    // The songs read by the last Load (or set by a test).
    static const std::vector<ImportedChartInfo>& All();
    static void Use(std::vector<ImportedChartInfo> songs);
    // The imported chart of a song id; null for a shipped song.
    static const ImportedChartInfo* Find(std::string_view songID);
    // Appends every imported song to the catalogue, after the shipped ones.
    static void AddTo(SongLibManager& catalogue);
    // The shipped songs' loudness (about their median): the music of songs from outside plays at it.
    static constexpr double SongLoudnessLufs = -11;
    // The gain that plays a song's music at that loudness. Measured on its first play and
    // kept in the index (with every song sharing that music), so later plays only look it up.
    static float MusicGain(const ImportedChartInfo& song, const engine::AudioClip& music);
    // Songs just imported into the data folder's songs/: their music measured now and kept in
    // the index, so even their first play only looks it up.
    static void MeasureMusic(const std::filesystem::path& dataFolder, const std::set<std::string>& songIDs);
    // The starting life of a play by tab, as the shipped songs have it.
    static int StartingLife(std::string_view tab);
};
