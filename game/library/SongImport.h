#pragma once
// `fourbeat --import`: songs from outside (.osz, .osu, .sm, .ssc, or folders holding them)
// copied into the songs folder, with what each chart holds.

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/play/Chart.h"

struct ChartImport {
    struct Lane {
        int taps = 0;
        int holds = 0;
    };
    std::string source;  // the file given or found, and the chart file inside an archive
    std::string error;   // why it was refused; empty: imported
    std::string title, artist, difficulty;
    std::string id;                      // the song id that plays it (--play ID)
    std::array<Lane, 4> lanes{};         // notes per lane
    double firstMs = 0, lastMs = 0;      // the first note's time and the last note's end
    std::map<std::string, int> skipped;  // what the reader left out, by kind
};

class SongImport {
public:
    SongImport() = delete;

    // Imports every chart found at the paths into `songsFolder`, one report per chart (or per
    // source that could not be read). A song of which no chart can be played leaves nothing.
    static std::vector<ChartImport> Import(const std::vector<std::filesystem::path>& paths,
                                           const std::filesystem::path& songsFolder);
    // The song id of an imported chart: "my" and the start of its content hash.
    static std::string SongId(const play::Chart& chart);
    // The report as one line for a person, or as one JSON object.
    static std::string Line(const ChartImport& report);
    static std::string Json(const ChartImport& report);
};
