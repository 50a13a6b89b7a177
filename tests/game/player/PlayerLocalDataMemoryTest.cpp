/*
 * Checks the values that PlayerLocalData holds in memory alone, with no preferences store attached
 * at any point. That state is static and shared by both tests, so the first has to read it before
 * anything else in the process sets it. The second looks only at the unlock list, which the first
 * leaves empty.
 */
#include <gtest/gtest.h>

#include "game/player/PlayerLocalData.h"

namespace {

// Runs first in a fresh process: nothing has touched the hand-over values yet.
TEST(PlayerLocalDataMemory, StartsFromTheInitialValuesAndKeepsWhatIsSet) {
    EXPECT_FALSE(PlayerLocalData::searchFlag());
    EXPECT_FALSE(PlayerLocalData::songID().has_value());
    EXPECT_FALSE(PlayerLocalData::chartFileName().has_value());
    EXPECT_FALSE(PlayerLocalData::videoID().has_value());
    EXPECT_EQ(PlayerLocalData::Hp(), 10);
    EXPECT_EQ(PlayerLocalData::songStar(), 0);
    EXPECT_EQ(PlayerLocalData::PlayerScore(), 0);
    EXPECT_EQ(PlayerLocalData::PlayerPerfectCount(), 0);
    EXPECT_EQ(PlayerLocalData::PlayerCoolCount(), 0);
    EXPECT_EQ(PlayerLocalData::PlayerMissCount(), 0);
    EXPECT_EQ(PlayerLocalData::PlayerCombo(), 0);
    EXPECT_TRUE(PlayerLocalData::ReadyUnlockList().empty());
    EXPECT_FALSE(PlayerLocalData::IsRateShow());

    PlayerLocalData::songID("");
    PlayerLocalData::chartFileName("Novice Practice-easy");
    PlayerLocalData::Hp(25);
    ASSERT_TRUE(PlayerLocalData::songID().has_value());
    EXPECT_EQ(*PlayerLocalData::songID(), "");  // an empty identifier is a value, not none
    EXPECT_EQ(PlayerLocalData::chartFileName(), "Novice Practice-easy");
    EXPECT_EQ(PlayerLocalData::Hp(), 25);
}

TEST(PlayerLocalDataMemory, ReadyUnlockListIsTheLiveList) {
    PlayerLocalData::ReadyUnlockList().push_back("a1");
    // The push above and the push through this reference must land in one list, which therefore
    // reads a1, b2 in that order.
    std::vector<std::string>& list = PlayerLocalData::ReadyUnlockList();
    list.push_back("b2");
    EXPECT_EQ(PlayerLocalData::ReadyUnlockList(), (std::vector<std::string>{"a1", "b2"}));
    // Clearing through the held reference also leaves the process-wide list empty for whatever
    // runs next.
    list.clear();
    EXPECT_TRUE(PlayerLocalData::ReadyUnlockList().empty());
}

}  // namespace
