// The songs folders read behind the frames: the songs join on the main thread when the scan
// ends, and a scan stopped (the game closing) hands nothing over.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TempFolder.h"
#include "engine/core/WorkQueue.h"
#include "engine/services/Settings.h"
#include "game/library/ImportedSongs.h"
#include "game/library/SongLibManager.h"
#include "tests/game/library/ImportFixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace importfixtures;

// Drains the queue as the frames do until the scan has ended; false if it never does.
bool DrainUntilDone(engine::WorkQueue& queue) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (ImportedSongs::Progress().running) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        queue.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(ImportedSongs, ABackgroundScanHandsItsSongsToTheMainThreadWhenItEnds) {
    TempFolder folder;
    for (int i = 0; i < 40; ++i)
        WriteFile(folder / "songs" / "Pack" / ("c" + std::to_string(i) + ".osu"),
                  Beatmap("D" + std::to_string(i), "64,192," + std::to_string(1000 + i) + ",1,0\n"));
    WriteFile(folder / "songs" / "Pack" / "song.ogg", Music());
    WriteOsz(folder / "songs" / "Dropped.osz",
             {{"a.osu", Beatmap("Dropped", "64,192,1000,1,0\n")}, {"song.ogg", Music()}});
    ImportedSongs::Use({});
    SongLibManager& catalogue = SongLibManager::getInstance();
    catalogue.MarkLoaded();
    const std::size_t shipped = catalogue.songIDList.size();

    engine::WorkQueue queue;
    ImportedSongs::LoadInBackground(folder.Path(), {}, engine::Settings(), queue);
    EXPECT_TRUE(ImportedSongs::All().empty()) << "nothing joins before the main thread takes it";
    ASSERT_TRUE(DrainUntilDone(queue));
    EXPECT_EQ(ImportedSongs::All().size(), 41u);
    EXPECT_EQ(catalogue.songIDList.size(), shipped + 41) << "the loaded catalogue takes them at once";
    EXPECT_EQ(catalogue.myIDList.size(), 41u);

    // Stopped, a scan posts nothing; the next start reads what it had not.
    ImportedSongs::Use({});
    fs::remove(folder / "songs-index.json");
    ImportedSongs::LoadInBackground(folder.Path(), {}, engine::Settings(), queue);
    ImportedSongs::StopBackgroundScan();
    EXPECT_FALSE(ImportedSongs::Progress().running);
    queue.Drain();
    EXPECT_TRUE(ImportedSongs::All().empty());
}

}  // namespace
