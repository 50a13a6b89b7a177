// A result's stars and unlocks against a real process killed mid-write: whenever the kill
// lands, the player's stars are the sum of the songs' stars, so a replay credits nothing twice,
// and a song unlocked by the stars is unlocked.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "engine/services/SqlitePreferences.h"
#include "game/library/SongLibManager.h"
#include "game/player/PlayerLocalData.h"
#include "game/results/ResultSceneManager.h"

namespace {

constexpr int Songs = 300;  // enough that the kill comes before every song has its stars

std::string SongId(int i) {
    return "fb" + std::to_string(i) + "e";
}

void UseLibrary() {
    SongLibManager& library = SongLibManager::getInstance();
    library.songIDList.clear();
    library.unlockStarList.clear();
    for (int i = 0; i < Songs; ++i) {
        library.songIDList.push_back(SongId(i));
        library.unlockStarList.push_back(std::to_string(i));  // song 0 is free
    }
}

// The child: plays result after result until it is killed; says so on `ready` after the first.
[[noreturn]] void PlayResultsForever(const std::filesystem::path& file, unsigned seed, int ready) {
    engine::SqlitePreferences store(file);
    PlayerLocalData::UsePreferences(&store);
    UseLibrary();
    std::mt19937 random(seed);
    for (bool first = true;; first = false) {
        PlayerLocalData::songID(SongId(static_cast<int>(random() % Songs)));
        PlayerLocalData::songStar(1 + static_cast<int>(random() % 3));
        ResultSceneManager::EvaluateStars(SongLibManager::getInstance());
        if (first && write(ready, "r", 1) != 1) _exit(1);
    }
}

TEST(ResultKillTest, AKillAtAnyPointLeavesThePlayersStarsTheSumOfTheSongsStars) {
    TempFolder folder;
    const std::filesystem::path file = folder / "preferences.db";
    std::mt19937 random(26);
    int credited = 0;
    for (int round = 0; round < 40; ++round) {
        std::filesystem::remove(file);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) PlayResultsForever(file, static_cast<unsigned>(round), ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        close(ready[1]);
        // Somewhere among the writes that follow, each waiting for the disk.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        engine::SqlitePreferences store(file);
        ASSERT_TRUE(store.IsOpen());
        PlayerLocalData::UsePreferences(&store);
        int sum = 0;
        for (int i = 0; i < Songs; ++i) sum += PlayerLocalData::getSongStar(SongId(i));
        const int stars = PlayerLocalData::PlayerStar();
        EXPECT_EQ(stars, sum) << "after kill " << round;
        // Every song whose threshold the stars passed was unlocked with them.
        for (int i = 1; i < Songs && i < stars; ++i)
            EXPECT_EQ(PlayerLocalData::getSongIsLock(SongId(i)), 1)
                << "song " << i << " at " << stars << " stars";
        credited += stars > 0 ? 1 : 0;
        PlayerLocalData::UsePreferences(nullptr);
    }
    EXPECT_EQ(credited, 40);
}

}  // namespace
