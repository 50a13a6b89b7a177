#pragma once
// The ranking bench's song with replays: the 3-minute hard chart as the catalogue's "bench"
// song, written where fourbeat-server reads its charts (the catalogue's ../../Chart), and an
// autoplayed replay of it.

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/game/ThreeMinuteReplay.h"

namespace bench {

// DIR/SongLib/songLib.json and DIR/Chart/Bench-hard.json; the catalogue file.
inline std::filesystem::path WriteBenchSong(const std::filesystem::path& dir, const ThreeMinuteReplay& song) {
    std::filesystem::create_directories(dir / "SongLib");
    std::filesystem::create_directories(dir / "Chart");
    std::ofstream(dir / "Chart" / "Bench-hard.json", std::ios::binary) << song.chartText;
    const std::filesystem::path catalogue = dir / "SongLib" / "songLib.json";
    std::ofstream(catalogue) << R"({"songList": [{"songID": ")" << song.replay.chart.songId
                             << R"(", "songName": "Bench", "difficulty": "hard", "hp": ")"
                             << ThreeMinuteReplay::Life << R"("}]})";
    return catalogue;
}

}  // namespace bench
