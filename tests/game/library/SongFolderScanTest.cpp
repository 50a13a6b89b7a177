#include <gtest/gtest.h>

#include <stop_token>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "game/library/SongFolderScan.h"
#include "tests/game/library/ImportFixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace importfixtures;

// A songs folder with an .osu song and a simfile song, as a player drops them there.
void FillSongs(const fs::path& songs) {
    WriteFile(songs / "Beat" / "beat.osu",
              Beatmap("Insane", "64,192,1000,1,0\n448,192,1100,1,0\n192,192,1200,1,0\n"));
    WriteFile(songs / "Beat" / "song.ogg", Music());
    WriteFile(songs / "Beat" / "bg.png", Picture());
    WriteFile(songs / "Steps" / "steps.sm", Simfile("Medium", "1000\n0100\n0010\n0001"));
    WriteFile(songs / "Steps" / "song.ogg", Music());
}

TEST(SongFolderScan, ListsThePlayableChartsWithTheirTabsAndFiles) {
    TempFolder folder;
    FillSongs(folder / "songs");
    WriteFile(folder / "songs" / "Broken" / "x.osu", Beatmap("7K", "64,192,1,1,0\n", 7));
    WriteFile(folder / "songs" / ".import-abc" / "half.osu", Beatmap("Half", "64,192,1,1,0\n"));
    LogCapture log;
    const auto charts = SongFolderScan::Scan({folder / "songs"}, folder / "index.json");
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_EQ(charts[0].title, "Import Fixture");
    EXPECT_EQ(charts[0].difficulty, "Insane");
    EXPECT_EQ(charts[0].tab, "hard");  // 3 notes in 0.2 s
    EXPECT_EQ(charts[0].music, folder / "songs" / "Beat" / "song.ogg");
    EXPECT_EQ(charts[0].picture, folder / "songs" / "Beat" / "bg.png");
    EXPECT_EQ(charts[1].title, "Step Fixture");
    EXPECT_EQ(charts[1].meter, 4);
    EXPECT_EQ(charts[1].tab, "easy");
    EXPECT_TRUE(charts[1].picture.empty());  // named, but not there
    EXPECT_TRUE(log.Contains("7 keys: fourbeat plays 4"));
    const auto chart = SongFolderScan::LoadChart(charts[1]);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->notes.size(), 4u);
    EXPECT_EQ(chart->hash, charts[1].hash);
}

TEST(SongFolderScan, TheSecondScanReadsOnlyWhatChanged) {
    TempFolder folder;
    FillSongs(folder / "songs");
    const fs::path chart = folder / "songs" / "Beat" / "beat.osu";
    const auto first = SongFolderScan::Scan({folder / "songs"}, folder / "index.json");
    ASSERT_EQ(first.size(), 2u);
    ASSERT_TRUE(fs::exists(folder / "index.json"));

    // Same size, same time: the index answers, and the file is not read.
    const auto stamp = fs::last_write_time(chart);
    std::string bytes = FileText(chart);
    std::string garbled(bytes.size(), '#');
    WriteFile(chart, garbled);
    fs::last_write_time(chart, stamp);
    EXPECT_EQ(SongFolderScan::Scan({folder / "songs"}, folder / "index.json").size(), 2u);
    EXPECT_FALSE(SongFolderScan::LoadChart(first[0]));  // the chart itself is read from the file

    // A new time: read again, and it no longer plays.
    fs::last_write_time(chart, stamp + std::chrono::seconds(5));
    LogCapture log;
    EXPECT_EQ(SongFolderScan::Scan({folder / "songs"}, folder / "index.json").size(), 1u);

    // Renamed and moved, the chart keeps its id and hash, so its records follow it.
    WriteFile(chart, bytes);
    fs::create_directories(folder / "elsewhere");
    fs::rename(folder / "songs" / "Beat", folder / "elsewhere" / "Renamed");
    fs::rename(folder / "elsewhere" / "Renamed" / "beat.osu",
               folder / "elsewhere" / "Renamed" / "new name.osu");
    const auto moved = SongFolderScan::Scan({folder / "songs", folder / "elsewhere"}, folder / "index.json");
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].file, folder / "elsewhere" / "Renamed" / "new name.osu");
    EXPECT_EQ(moved[0].id, first[0].id);
    EXPECT_EQ(moved[0].hash, first[0].hash);
}

TEST(SongFolderScan, ADamagedIndexIsReadAgainFromTheFiles) {
    TempFolder folder;
    FillSongs(folder / "songs");
    WriteFile(folder / "index.json", R"({"version": 1, "files": [{"path": 3}]})");
    LogCapture log;
    EXPECT_EQ(SongFolderScan::Scan({folder / "songs"}, folder / "index.json").size(), 2u);
    EXPECT_TRUE(log.Contains("is damaged"));
    EXPECT_EQ(SongFolderScan::Scan({folder / "songs"}, folder / "index.json").size(), 2u);
}

// A music file is measured once: its loudness stays in the index, for every chart that plays
// it, until the file changes.
TEST(SongFolderScan, KeepsAMusicFilesLoudnessUntilTheFileChanges) {
    TempFolder folder;
    FillSongs(folder / "songs");
    WriteFile(folder / "songs" / "Beat" / "other.osu", Beatmap("Easy", "64,192,1000,1,0\n"));
    const fs::path index = folder / "index.json";
    const fs::path music = folder / "songs" / "Beat" / "song.ogg";
    for (const auto& chart : SongFolderScan::Scan({folder / "songs"}, index)) EXPECT_FALSE(chart.loudness);

    SongFolderScan::RecordLoudness(index, music, {-7.5, 0.9});
    int measured = 0;
    for (const auto& chart : SongFolderScan::Scan({folder / "songs"}, index)) {
        if (chart.music != music) continue;
        ASSERT_TRUE(chart.loudness) << chart.difficulty;
        EXPECT_EQ(chart.loudness->lufs, -7.5);
        EXPECT_EQ(chart.loudness->peak, 0.9);
        measured += 1;
    }
    EXPECT_EQ(measured, 2);

    const auto stamp = fs::last_write_time(music);
    WriteFile(music, Music() + "x");
    fs::last_write_time(music, stamp);
    for (const auto& chart : SongFolderScan::Scan({folder / "songs"}, index)) EXPECT_FALSE(chart.loudness);
}

// An .osz put in the songs folder by hand is unpacked by the scan as --import unpacks it (a
// hostile one refused, nothing of it left), once per change of the archive.
TEST(SongFolderScan, UnpacksAnOszDroppedInTheSongsFolderOnce) {
    TempFolder folder;
    const fs::path songs = folder / "songs";
    WriteOsz(songs / "Dropped.osz",
             {{"a.osu", Beatmap("Dropped", "64,192,1000,1,0\n")}, {"song.ogg", Music()}});
    WriteOsz(songs / "Evil.osz",
             {{"a.osu", Beatmap("Evil", "64,192,1000,1,0\n")}, {"song.ogg", Music()}, {"../../x.png", "x"}});
    ScanOptions unpack;
    unpack.unpackInto = songs;
    {
        LogCapture log;
        const auto charts = SongFolderScan::Scan({songs}, folder / "index.json", unpack);
        ASSERT_EQ(charts.size(), 1u);
        EXPECT_EQ(charts[0].difficulty, "Dropped");
        EXPECT_TRUE(log.Contains("an entry that would land outside the song's folder"));
    }
    EXPECT_TRUE(fs::exists(songs / "Dropped" / "a.osu"));
    EXPECT_FALSE(fs::exists(songs / "Evil"));
    EXPECT_FALSE(fs::exists(folder / "x.png"));

    // Unpacked once: the next scan only lists it; a changed archive is unpacked again.
    {
        LogCapture log;
        EXPECT_EQ(SongFolderScan::Scan({songs}, folder / "index.json", unpack).size(), 1u);
        EXPECT_FALSE(log.Contains("Dropped"));
        EXPECT_FALSE(log.Contains("outside the song's folder"));
    }
    WriteOsz(songs / "Dropped.osz",
             {{"b.osu", Beatmap("Again", "64,192,1000,1,0\n448,192,1500,1,0\n")}, {"song.ogg", Music()}});
    EXPECT_EQ(SongFolderScan::Scan({songs}, folder / "index.json", unpack).size(), 2u);
    // Without the option an archive is left alone.
    WriteOsz(songs / "Other.osz", {{"a.osu", Beatmap("Other", "64,192,1000,1,0\n")}, {"song.ogg", Music()}});
    SongFolderScan::Scan({songs}, folder / "index.json");
    EXPECT_FALSE(fs::exists(songs / "Other"));
}

TEST(SongFolderScan, ReportsHowFarItHasComeAndStopsWhenAsked) {
    TempFolder folder;
    for (int i = 0; i < 6; ++i)
        WriteFile(folder / "songs" / "Song" / ("c" + std::to_string(i) + ".osu"),
                  Beatmap("D" + std::to_string(i), "64,192,1000,1,0\n"));
    WriteFile(folder / "songs" / "Song" / "song.ogg", Music());
    std::vector<std::pair<std::size_t, std::size_t>> reports;
    ScanOptions options;
    options.progress = [&reports](std::size_t done, std::size_t total) { reports.emplace_back(done, total); };
    EXPECT_EQ(SongFolderScan::Scan({folder / "songs"}, folder / "index.json", options).size(), 6u);
    ASSERT_EQ(reports.size(), 7u);
    for (std::size_t i = 0; i < reports.size(); ++i) EXPECT_EQ(reports[i], std::make_pair(i, std::size_t{6}));

    // Asked to stop once two files are read, it ends after the third, on which it was: what it
    // read is listed and kept in the index.
    std::stop_source stop;
    fs::remove(folder / "index.json");
    options.progress = [&stop](std::size_t done, std::size_t) {
        if (done == 2) stop.request_stop();
    };
    options.stop = stop.get_token();
    EXPECT_EQ(SongFolderScan::Scan({folder / "songs"}, folder / "index.json", options).size(), 3u);
    EXPECT_EQ(SongFolderScan::Scan({folder / "songs"}, folder / "index.json").size(), 6u);
}

TEST(SongFolderScan, FilesEachChartUnderATab) {
    struct Case {
        int meter;
        double notesPerSecond;
        const char* tab;
    };
    for (const Case& c : std::vector<Case>{{1, 0, "easy"},
                                           {5, 9, "easy"},
                                           {6, 0, "normal"},
                                           {9, 0, "normal"},
                                           {10, 0, "hard"},
                                           {0, 2.9, "easy"},
                                           {0, 3, "normal"},
                                           {0, 5.9, "normal"},
                                           {0, 6, "hard"}}) {
        EXPECT_EQ(SongFolderScan::TabFor(c.meter, c.notesPerSecond), c.tab)
            << c.meter << " " << c.notesPerSecond;
    }
}

}  // namespace
