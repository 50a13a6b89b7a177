#pragma once
// Songs from outside made for the import tests: charts written here, music and pictures
// from the game's own assets (made by tools/songsynth and tools/artgen).

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "FileText.h"

namespace importfixtures {

inline std::string Music() {
    return FileText(std::filesystem::path(FOURBEAT_ASSETS) / "Resources" / "music" / "Novice Practice.ogg");
}
inline std::string Picture() {
    return FileText(std::filesystem::path(FOURBEAT_ASSETS) / "Resources" / "SongCover" /
                    "Novice Practice.png");
}

// A mania beatmap at 120 beats per minute with the notes given as hit object lines.
inline std::string Beatmap(const std::string& version, const std::string& objects, int keys = 4,
                           const std::string& audio = "song.ogg") {
    return "osu file format v14\n[General]\nAudioFilename: " + audio +
           "\nMode: 3\n[Metadata]\nTitle:Import Fixture\nArtist:Synth Band\nVersion:" + version +
           "\n[Difficulty]\nCircleSize:" + std::to_string(keys) +
           "\nSliderMultiplier:1.4\n[Events]\n0,0,\"bg.png\",0,0\n[TimingPoints]\n0,500,4,1,0,100,1,0\n"
           "[HitObjects]\n" +
           objects;
}

// A simfile song at 120 beats per minute with one dance-single chart.
inline std::string Simfile(const std::string& difficulty, const std::string& notes) {
    return "#TITLE:Step Fixture;\n#ARTIST:Synth Band;\n#MUSIC:song.ogg;\n#BACKGROUND:bg.png;\n#OFFSET:0;\n"
           "#BPMS:0=120;\n#NOTES:dance-single::" +
           difficulty + ":4:0,0,0,0,0:\n" + notes + "\n;\n";
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// An .osz of the named files, deflated as the editors pack them.
inline void WriteOsz(const std::filesystem::path& path,
                     const std::vector<std::pair<std::string, std::string>>& files) {
    std::filesystem::create_directories(path.parent_path());
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    for (const auto& [name, bytes] : files) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    zip_close(archive);
}

}  // namespace importfixtures
