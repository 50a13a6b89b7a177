// `fourbeat --import` as a player runs it: the real program, its output and exit status.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "RunCommand.h"
#include "TempFolder.h"
#include "tests/game/library/ImportFixtures.h"
#include "tests/game/library/Mp3Music.h"

namespace {

using namespace importfixtures;
const std::string Game = FOURBEAT_EXECUTABLE;

// A line that is not JSON, an empty one included, makes parse throw and so fails the test. Empty
// output gives an empty vector, which the callers' size checks catch.
std::vector<nlohmann::json> JsonLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(ImportCommand, PrintsAJsonObjectPerChartAndExitsByWhetherAllWereImported) {
    TempFolder folder;
    WriteOsz(folder / "Good.osz", {{"a.osu", Beatmap("Normal", "64,192,1000,1,0\n")}, {"song.ogg", Music()}});
    WriteFile(folder / "steps" / "s.sm", Simfile("Easy", "0000\n1000\n0000\n0000"));
    WriteFile(folder / "steps" / "song.ogg", Music());
    const std::string data = " --data-dir " + (folder / "data").string();

    // An archive and a plain folder in one run. The checks below index the printed lines in the
    // order of these arguments, so swapping the paths means swapping lines[0] and lines[1].
    auto [status, out] = RunCommand(Game + " --import " + (folder / "Good.osz").string() + " " +
                                    (folder / "steps").string() + " --json" + data);
    EXPECT_EQ(status, 0);
    const auto lines = JsonLines(out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["difficulty"], "Normal");
    EXPECT_EQ(lines[0]["firstMs"], 1000);
    EXPECT_EQ(lines[1]["title"], "Step Fixture");
    // The chart's only tap is in the second of the measure's four rows, one beat in, which is 500
    // ms at 120 beats a minute.
    EXPECT_EQ(lines[1]["firstMs"], 500);
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "songs" / "Good" / "a.osu"));
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "songs" / "steps" / "s.sm"));

    WriteOsz(folder / "Bad.osz",
             {{"a.osu", Beatmap("Normal", "64,192,1000,1,0\n", 6)}, {"song.ogg", Music()}});
    auto [refusedStatus, refused] = RunCommand(Game + " --import " + (folder / "Bad.osz").string() + data);
    EXPECT_EQ(refusedStatus, 1);
    // Without --json the report is plain text, and the chart is named as if Bad.osz were a folder
    // holding it.
    EXPECT_EQ(refused, "refused " + (folder / "Bad.osz" / "a.osu").string() +
                           ": a.osu:10: 6 keys: fourbeat plays 4\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "songs" / "Bad"));

    // No path is given besides the options: status 2, distinct from the 1 of a refused chart.
    EXPECT_EQ(RunCommand(Game + " --import --json" + data).first, 2);
}

}  // namespace

namespace {

// The chart's notes: taps in every lane and holds, the first ones before the notes could
// have travelled their lane if the music started at once.
std::string MixedObjects() {
    std::string objects;
    for (int i = 0; i < 16; ++i) {
        // The middle of each of four columns 128 wide: 64, 192, 320, 448.
        const int x = 64 + 128 * (i % 4);
        const int at = 600 + 400 * i;
        // Objects 4, 9 and 14 are holds, the other 13 are taps. For i = 4 the line is
        // 64,192,2200,128,0,2500:0:0:0:0: with the end time before the first colon. A hold lasts
        // 300 ms and objects start 400 ms apart, so it ends before the next one begins.
        objects += i % 5 == 4 ? std::to_string(x) + ",192," + std::to_string(at) + ",128,0," +
                                    std::to_string(at + 300) + ":0:0:0:0:\n"
                              : std::to_string(x) + ",192," + std::to_string(at) + ",1,0,0:0:0:0:\n";
    }
    return objects;
}

nlohmann::json Autoplay(const std::string& id, const std::string& data) {
    auto [status, out] = RunCommand(Game + " --headless --play " + id + " --autoplay" + data);
    EXPECT_EQ(status, 0) << out;
    // Only the first line is parsed; without a line break, find gives npos and substr takes the
    // whole output.
    return nlohmann::json::parse(out.substr(0, out.find('\n')));
}

}  // namespace

TEST(ImportCommand, AnImportedChartOfEachFormatPlaysEveryNotePerfectAndKeepsItsStarsWhenRenamed) {
    TempFolder folder;
    WriteOsz(folder / "Beat.osz", {{"beat.osu", Beatmap("Hard", MixedObjects())}, {"song.ogg", Music()}});
    WriteOsz(folder / "Mp3Beat.osz",
             {{"beat.osu", Beatmap("Mp3", MixedObjects(), 4, "song.mp3")}, {"song.mp3", Mp3Music()}});
    // A stop, a tempo change and a hold across them, the first note at once.
    WriteFile(folder / "Steps" / "steps.sm",
              Simfile("Hard", "1000\n0100\n0010\n0001\n,\n2000\n0100\n3010\n0001\n,\n1001\n0110\n0000\n0000")
                  .replace(0, 0, "#STOPS:5=0.75;\n#DELAYS:6=0.25;\n"));
    WriteFile(folder / "Steps" / "song.ogg", Music());
    const std::string data = " --data-dir " + (folder / "data").string();
    auto [status, out] =
        RunCommand(Game + " --import " + (folder / "Beat.osz").string() + " " + (folder / "Steps").string() +
                   " " + (folder / "Mp3Beat.osz").string() + " --json" + data);
    ASSERT_EQ(status, 0) << out;
    const auto lines = JsonLines(out);
    ASSERT_EQ(lines.size(), 3u);
    int starTotal = 0;
    for (const auto& line : lines) {
        SCOPED_TRACE(line.dump());
        int notes = 0;
        // A hold adds one to the count, as a tap does, because the play is expected to report one
        // perfect for each.
        for (const auto& lane : line["lanes"]) notes += lane["taps"].get<int>() + lane["holds"].get<int>();
        const auto figures = Autoplay(line["id"], data);
        EXPECT_EQ(figures["perfect"], notes);
        EXPECT_EQ(figures["cool"], 0);
        EXPECT_EQ(figures["miss"], 0);
        EXPECT_EQ(figures["stars"], 3);
        // Overwritten on each pass: the plays share one data folder, so the total should run 3, 6,
        // 9 and the last is kept.
        starTotal = figures["starTotal"];
    }
    EXPECT_EQ(starTotal, 9);
    // Each song's music was measured by the import, once, and kept in the index.
    std::ifstream index(folder / "data" / "songs-index.json");
    const auto music = nlohmann::json::parse(index).at("music");
    ASSERT_EQ(music.size(), 3u);
    for (const auto& entry : music) EXPECT_LT(entry.at("lufs").get<double>(), 0) << entry.dump();

    // Renamed and moved within the songs folder, the chart is the same song: its stars stay
    // its own, and playing it again adds none.
    const auto songs = folder / "data" / "songs";
    // The folder goes first: the next line's paths already use its new name.
    std::filesystem::rename(songs / "Beat", songs / "Renamed");
    std::filesystem::rename(songs / "Renamed" / "beat.osu", songs / "Renamed" / "another name.osu");
    // Still 9, not 12: the id printed by the import finds the chart at its new path, and its three
    // stars are not counted twice.
    EXPECT_EQ(Autoplay(lines[0]["id"], data)["starTotal"], 9);
}
