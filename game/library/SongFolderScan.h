#pragma once
// The songs from outside that the player keeps: every chart under the songs folders (the
// data folder's songs/, where --import copies them, and any others named), read once and
// remembered in an index by path, size and modification time, so a large library opens at
// once on the next start.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Loudness.h"
#include "game/library/ScanStop.h"
#include "game/play/Chart.h"

struct ImportedChartInfo {
    std::string id;                            // the song id: "my" and the start of the content hash
    std::string hash;                          // the chart's content hash, the key of its records
    std::filesystem::path file;                // the chart file
    int chartIndex = 0;                        // which chart of the file, counting every chart in it
    std::string title, artist;                 // as the chart gives them
    std::string difficulty;                    // the chart's own difficulty name
    std::string tab;                           // "easy", "normal" or "hard": where the song list files it
    int meter = 0;                             // the simfile's meter; 0 for an .osu
    double notesPerSecond = 0;                 // notes over the time from the first to the last
    std::filesystem::path music;               // the music file
    std::filesystem::path picture;             // its picture; empty when it has none
    std::optional<engine::Loudness> loudness;  // of its music, once measured
};

// What a scan does besides reading the charts, and how it reports.
struct ScanOptions {
    // .osz files put directly in this folder (the data folder's songs/) are unpacked into it
    // as --import does, each once per change of the file; empty: none are.
    std::filesystem::path unpackInto;
    // Called after each archive unpacked and each chart file read: how many of how many.
    std::function<void(std::size_t done, std::size_t total)> progress;
    // Asked to stop, the scan ends after the file it is on; what it read is kept.
    ScanStop stop;
};

class SongFolderScan {
public:
    SongFolderScan() = delete;

    // Every playable chart under the folders, in path order then chart order. Files whose path,
    // size and modification time match an entry of `indexFile` are not read again; the index
    // is written back when anything changed. Charts that cannot be played are logged once
    // per change of their file.
    static std::vector<ImportedChartInfo> Scan(const std::vector<std::filesystem::path>& folders,
                                               const std::filesystem::path& indexFile,
                                               const ScanOptions& options = {});
    // The chart itself, read again from its file; none (logged) when it no longer reads as
    // the same chart.
    static std::optional<play::Chart> LoadChart(const ImportedChartInfo& info);
    // Keeps a music file's loudness in the index, with its size and modification time: a
    // changed file is measured again.
    static void RecordLoudness(const std::filesystem::path& indexFile, const std::filesystem::path& music,
                               const engine::Loudness& loudness);
    // The song list's tab for a chart: a simfile's by its meter (1-5 easy, 6-9 normal, 10 up
    // hard), an .osu's by its notes per second (below 3 easy, below 6 normal, else hard).
    static std::string TabFor(int meter, double notesPerSecond);
};
