/*
 * Builds small songs in a temporary folder, imports them into a songs folder beside them, and
 * compares both the reports and the files that arrive. Import answers with a report for each
 * chart, or for a whole source that yields none, and an empty error marks success. The tests
 * therefore check the error before the other fields. Listing the songs folder afterwards shows
 * that only what a playable chart needs was copied, and that a refused song left nothing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "TempFolder.h"
#include "game/library/SongImport.h"
#include "tests/game/library/ImportFixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace importfixtures;

// The files under the folder, relative, hidden ones included.
std::set<std::string> FilesUnder(const fs::path& folder) {
    // A folder that does not exist counts as empty, so a refused import passes whether or not it
    // created the songs folder. Paths are written with forward slashes on every platform, to match
    // the expected sets.
    std::set<std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).generic_string());
    return files;
}

TEST(SongImport, CopiesAnOszsPlayableChartsAndReportsEachChart) {
    TempFolder folder;
    // One chart with four keys, one with seven, the music and picture they name, and a sound that
    // no chart names. The x of a hit object picks its lane, each 128 wide: 64 is the first, 192
    // the second, 448 the fourth. Type 128 is a hold with its end after it, and type 8 is a
    // spinner.
    WriteOsz(folder / "in" / "Fixture Song.osz",
             {{"Fixture [Hard].osu", Beatmap("Hard",
                                             "64,192,1000,1,0\n448,192,1500,128,0,2250:0\n"
                                             "192,192,2000,1,0\n256,192,2500,8,0,3000\n")},
              {"Fixture [7K].osu", Beatmap("7K", "64,192,1000,1,0\n", 7)},
              {"song.ogg", Music()},
              {"bg.png", Picture()},
              {"unused.wav", "RIFF"}});
    const auto reports = SongImport::Import({folder / "in" / "Fixture Song.osz"}, folder / "songs");
    ASSERT_EQ(reports.size(), 2u);
    const ChartImport& hard = reports[0];
    ASSERT_EQ(hard.error, "");
    EXPECT_EQ(hard.title, "Import Fixture");
    EXPECT_EQ(hard.artist, "Synth Band");
    EXPECT_EQ(hard.difficulty, "Hard");
    // The id is "my" and 16 more characters.
    EXPECT_EQ(hard.id.substr(0, 2), "my");
    EXPECT_EQ(hard.id.size(), 18u);
    EXPECT_EQ(hard.lanes[0].taps, 1);
    EXPECT_EQ(hard.lanes[1].taps, 1);
    EXPECT_EQ(hard.lanes[3].holds, 1);
    EXPECT_EQ(hard.firstMs, 1000);
    // The end of the hold that starts at 1500, which is later than the last tap at 2000. The
    // skipped spinner, running from 2500 to 3000, does not count.
    EXPECT_EQ(hard.lastMs, 2250);
    EXPECT_EQ(hard.skipped, (std::map<std::string, int>{{"spinners", 1}}));
    // The refused chart does not stop its neighbour in the same archive; its error names the file
    // and the line at fault.
    EXPECT_EQ(reports[1].error, "Fixture [7K].osu:10: 7 keys: fourbeat plays 4");
    // The chart with seven keys and the unused sound stay behind.
    EXPECT_EQ(FilesUnder(folder / "songs"),
              (std::set<std::string>{"Fixture Song/Fixture [Hard].osu", "Fixture Song/song.ogg",
                                     "Fixture Song/bg.png"}));

    const auto json = nlohmann::json::parse(SongImport::Json(hard));
    EXPECT_EQ(json["lanes"].size(), 4u);
    EXPECT_EQ(json["lanes"][3]["holds"], 1);
    EXPECT_EQ(json["skipped"]["spinners"], 1);
    EXPECT_EQ(json["id"], hard.id);
    EXPECT_EQ(nlohmann::json::parse(SongImport::Json(reports[1])).size(), 2u);  // source and error
    EXPECT_EQ(
        SongImport::Line(hard),
        "imported \"Import Fixture\" [Hard] as " + hard.id +
            ": lane 1 1 taps 0 holds, lane 2 1 taps 0 holds, lane 3 0 taps 0 holds, lane 4 0 taps 1 holds; "
            "notes from 1.000 s to 2.250 s; skipped 1 spinners");

    // Imported again: the same folder, nothing doubled.
    EXPECT_EQ(SongImport::Import({folder / "in"}, folder / "songs")[0].error, "");
    // The second import was given the folder instead of the archive, so it also shows that an .osz
    // is found inside a folder.
    EXPECT_EQ(FilesUnder(folder / "songs").size(), 3u);
}

TEST(SongImport, ReadsASimfileSongFolderPreferringItsSsc) {
    TempFolder folder;
    const fs::path song = folder / "pack" / "Step Fixture";
    WriteFile(song / "step.sm", Simfile("Hard", "1000\n0100\n0010\n0001"));
    std::string ssc = Simfile("Hard", "1000\n0100\n0010\n0001");
    // Swaps the 38 characters of the .sm chart header for the tags an .ssc uses. The text must
    // match what Simfile writes exactly: if it is not found, replace throws because the position
    // lies past the end.
    ssc.replace(ssc.find("#NOTES:dance-single::Hard:4:0,0,0,0,0:"), 38,
                "#NOTEDATA:;\n#STEPSTYPE:dance-single;\n#DIFFICULTY:Challenge;\n#METER:11;\n#NOTES:");
    WriteFile(song / "step.ssc", ssc);
    WriteFile(song / "SONG.OGG", Music());
    const auto reports = SongImport::Import({folder / "pack"}, folder / "songs");
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(reports[0].error, "");
    // Only the .ssc says Challenge, while the .sm beside it says Hard, so this name and the single
    // report prove which of the two was read.
    EXPECT_EQ(reports[0].difficulty, "Challenge");
    EXPECT_EQ(reports[0].lastMs, 1500);
    // The music's name in another case is found; the missing picture is no fault.
    EXPECT_EQ(FilesUnder(folder / "songs"),
              (std::set<std::string>{"Step Fixture/step.ssc", "Step Fixture/SONG.OGG"}));
}

// Each case has one thing wrong with it and expects the whole song to be refused with a single
// report. Where a chart is at fault the message starts with its name, and with a line number if
// one line is to blame; otherwise it speaks of the archive.
TEST(SongImport, LeavesNothingOfARefusedSong) {
    struct Refused {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;  // of the .osz
        std::string error;
    };
    const std::string tap = "64,192,1000,1,0\n";
    const std::vector<Refused> cases{
        {"an entry climbing out",
         {{"a.osu", Beatmap("A", tap)}, {"song.ogg", Music()}, {"../../x.png", "x"}},
         "an entry that would land outside the song's folder: \"../../x.png\""},
        {"a note time that does not parse",
         {{"a.osu", Beatmap("A", "64,192,soon,1,0\n")}, {"song.ogg", Music()}},
         "a.osu:17: a hit object's x, time or type is not a number"},
        {"music the game cannot play",
         {{"a.osu", Beatmap("A", tap, 4, "song.flac")}, {"song.flac", "fLaC\0\0\0\x22"}},
         "a.osu: the music \"song.flac\" is not OGG Vorbis, WAV or MP3, which fourbeat plays"},
        {"music missing", {{"a.osu", Beatmap("A", tap)}}, "a.osu: \"song.ogg\" is not in the archive"},
        {"no notes", {{"a.osu", Beatmap("A", "")}, {"song.ogg", Music()}}, "a.osu: no notes to play"},
        {"no charts", {{"song.ogg", Music()}}, "no charts (.osu, .sm or .ssc) in it"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so files left by one could not be mistaken for those of the
        // next.
        TempFolder folder;
        WriteOsz(folder / "x.osz", c.files);
        const auto reports = SongImport::Import({folder / "x.osz"}, folder / "songs");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].error, c.error);
        EXPECT_EQ(FilesUnder(folder / "songs"), std::set<std::string>{});
    }
    TempFolder folder;
    // x.txt is not written yet, so both sources are reported as missing, one report each:
    // existence is checked before the kind of file. Once it is there, the same path is refused for
    // its extension.
    const auto missing = SongImport::Import({folder / "nothing.osz", folder / "x.txt"}, folder / "songs");
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0].error, "no such file or folder");
    WriteFile(folder / "x.txt", "x");
    EXPECT_EQ(SongImport::Import({folder / "x.txt"}, folder / "songs")[0].error,
              "not a chart: fourbeat imports .osz, .osu, .sm and .ssc");
}

}  // namespace
