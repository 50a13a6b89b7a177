/*
 * Checks that the stored half of the player record outlives a process that ends without cleanup,
 * while the in-memory half does not. A forked child writes through a SQLite store and exits at
 * once; the parent waits for it, opens the same file and reads the values back. The order matters,
 * since the parent must not read before the child has ended.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/services/SqlitePreferences.h"
#include "game/player/PlayerLocalData.h"

namespace {

class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the chosen name over the X characters, so it needs a mutable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "fourbeat-record-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // With an error code, remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

TEST(PlayerLocalDataRestart, RecordsSurviveTheEndOfTheProcess) {
    TempFolder folder;
    const std::filesystem::path file = folder.path / "prefs.sqlite";

    // A first run that ends abruptly, without closing anything.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto* store = new engine::SqlitePreferences(file);
        PlayerLocalData::UsePreferences(store);
        PlayerLocalData::ApplyFirstRunValues();
        PlayerLocalData::PlayerCoin(340);
        PlayerLocalData::PlayerEnergy(7);
        PlayerLocalData::PlayerTiming(-1000);
        PlayerLocalData::userID("u-9");
        PlayerLocalData::energyTimeCount("2026-12-23 08:00:00");
        PlayerLocalData::setSongStar("s1", 3);
        PlayerLocalData::setSongIsLock("s1", 1);
        PlayerLocalData::setIsFavorite("s2", 1);
        PlayerLocalData::Hp(25);  // in memory only
        // _exit runs no destructors or exit handlers, so only what the setters have already handed
        // to the file can be found later. The exit code tells the parent whether the store opened.
        _exit(store->IsOpen() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Declared after folder, so it is destroyed before the directory is removed.
    engine::SqlitePreferences store(file);
    ASSERT_TRUE(store.IsOpen());
    PlayerLocalData::UsePreferences(&store);
    EXPECT_EQ(PlayerLocalData::isFirstPlay(), 1);
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 340);
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), 7);
    EXPECT_EQ(PlayerLocalData::PlayerTiming(), -1000);
    EXPECT_EQ(PlayerLocalData::PlayerShake(), 1);
    EXPECT_EQ(PlayerLocalData::userID(), "u-9");
    EXPECT_EQ(PlayerLocalData::energyTimeCount(), "2026-12-23 08:00:00");
    EXPECT_EQ(PlayerLocalData::getSongStar("s1"), 3);
    EXPECT_EQ(PlayerLocalData::getSongIsLock("s1"), 1);
    EXPECT_EQ(PlayerLocalData::getIsFavorite("s2"), 1);
    EXPECT_EQ(PlayerLocalData::getIsFavorite("s1"), 0);
    EXPECT_EQ(PlayerLocalData::Hp(), 10);  // the hand-over values start afresh

    // A returning player keeps the record at the next main-scene start.
    PlayerLocalData::ApplyFirstRunValues();
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 340);
    PlayerLocalData::UsePreferences(nullptr);
}

}  // namespace
