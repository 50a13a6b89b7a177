/*
 * Checks how PlayerLocalData maps its properties to keys of a preferences store. Most tests attach
 * an in-memory store, write through one side and read through the other, so a wrong key or a
 * cached value shows up. A table of keys with their getters and setters lets one loop cover the
 * plain integer properties. The last test attaches no store and looks at the defaults and the
 * logged error instead.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/services/MemoryPreferences.h"
#include "game/player/PlayerLocalData.h"

namespace {

// PlayerLocalData keeps a static pointer to the store, which lives only as long as one test.
// TearDown must detach it, or later calls would go through a dangling pointer.
class PlayerLocalDataTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerLocalData::UsePreferences(&store); }
    void TearDown() override { PlayerLocalData::UsePreferences(nullptr); }

    engine::MemoryPreferences store;
};

// One integer property: its key in the store, its accessors, and the value it reads as when
// nothing is stored.
struct IntEntry {
    const char* key;
    std::function<int()> get;
    std::function<void(int)> set;
    int freshValue;
};

// A new plain integer property belongs in this table, which the default and key tests both walk.
// The lambdas are needed because getter and setter are overloads of one name.
std::vector<IntEntry> IntEntries() {
    using P = PlayerLocalData;
    return {
        {"IsAccept", [] { return P::IsAccept(); }, [](int v) { P::IsAccept(v); }, 0},
        {"isFirstPlay", [] { return P::isFirstPlay(); }, [](int v) { P::isFirstPlay(v); }, 0},
        {"PlayerCoin", [] { return P::PlayerCoin(); }, [](int v) { P::PlayerCoin(v); }, 0},
        {"PlayerStar", [] { return P::PlayerStar(); }, [](int v) { P::PlayerStar(v); }, 0},
        {"PlayerEnergy", [] { return P::PlayerEnergy(); }, [](int v) { P::PlayerEnergy(v); }, 0},
        {"PlayerShake", [] { return P::PlayerShake(); }, [](int v) { P::PlayerShake(v); }, 1},
        {"PlayerTiming", [] { return P::PlayerTiming(); }, [](int v) { P::PlayerTiming(v); }, 0},
        {"VisualOffset", [] { return P::VisualOffset(); }, [](int v) { P::VisualOffset(v); }, 0},
        {"HitErrorBar", [] { return P::HitErrorBar(); }, [](int v) { P::HitErrorBar(v); }, 0},
        {"isPlayerRated", [] { return P::isPlayerRated(); }, [](int v) { P::isPlayerRated(v); }, 0},
        {"showRateDay", [] { return P::showRateDay(); }, [](int v) { P::showRateDay(v); }, 0},
    };
}

TEST_F(PlayerLocalDataTest, FreshStoreReadsDefaultsAndWritesNothing) {
    for (const IntEntry& entry : IntEntries()) EXPECT_EQ(entry.get(), entry.freshValue) << entry.key;
    EXPECT_EQ(PlayerLocalData::userID(), "");
    EXPECT_EQ(PlayerLocalData::energyTimeCount(), "");
    EXPECT_EQ(PlayerLocalData::getIsFavorite("s1"), 0);
    EXPECT_EQ(PlayerLocalData::getSongIsLock("s1"), 0);
    EXPECT_EQ(PlayerLocalData::getSongStar("s1"), 0);
    // This runs after all the reads above, so it would catch a getter that saves its default.
    // PlayerShake is the telling case: it reads 1 while its key stays absent.
    for (const IntEntry& entry : IntEntries()) EXPECT_FALSE(store.HasKey(entry.key)) << entry.key;
    EXPECT_FALSE(store.HasKey("PlayerFavorites1"));
}

TEST_F(PlayerLocalDataTest, EachPropertyIsStoredUnderItsOwnName) {
    // The properties get 101 to 111 in turn. These differ from each other, from the defaults 0 and
    // 1 and from the fallback -1, and they fit the narrowest range checked below, the 300 of
    // VisualOffset.
    int value = 100;
    for (const IntEntry& entry : IntEntries()) {
        entry.set(++value);
        EXPECT_EQ(store.GetInt(entry.key, -1), value) << entry.key;
        EXPECT_EQ(entry.get(), value) << entry.key;
    }
    PlayerLocalData::userID("u-42");
    PlayerLocalData::energyTimeCount("2026-12-23 08:00:00");
    EXPECT_EQ(store.GetString("userID"), "u-42");
    EXPECT_EQ(store.GetString("energyTimeCount"), "2026-12-23 08:00:00");
}

// The store is changed behind the class's back. A cached 40 would fail the second read.
TEST_F(PlayerLocalDataTest, GetsReadTheStoreAtEveryCall) {
    store.SetInt("PlayerCoin", 40);
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 40);
    store.SetInt("PlayerCoin", 0);
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 0);
}

// The identifier has a space, a hyphen and a non-ASCII letter, so trimming, escaping or changing
// it in any way would produce a different key.
TEST_F(PlayerLocalDataTest, PerSongKeysArePrefixAndIdentifierCharacterForCharacter) {
    const std::string id = "Song 07-é2";
    PlayerLocalData::setIsFavorite(id, 1);
    PlayerLocalData::setSongIsLock(id, 1);
    PlayerLocalData::setSongStar(id, 3);

    EXPECT_EQ(store.GetInt("PlayerFavoriteSong 07-é2"), 1);
    EXPECT_EQ(store.GetInt("SongIsLockSong 07-é2"), 1);
    EXPECT_EQ(store.GetInt("SongStarSong 07-é2"), 3);
    // Near misses: the bare prefix, a dropped space, an added separator, a different capital and a
    // cut identifier. None may exist after the three writes.
    for (const char* near : {"PlayerFavorite", "PlayerFavoriteSong07-é2", "PlayerFavorite_Song 07-é2",
                             "playerFavoriteSong 07-é2", "SongIsLock Song 07-é2", "SongStarSong 07-"}) {
        EXPECT_FALSE(store.HasKey(near)) << near;
    }
    EXPECT_EQ(PlayerLocalData::getIsFavorite(id), 1);
    EXPECT_EQ(PlayerLocalData::getSongIsLock(id), 1);
    EXPECT_EQ(PlayerLocalData::getSongStar(id), 3);
    // Another song, even one whose identifier extends this one, is untouched.
    EXPECT_EQ(PlayerLocalData::getSongStar(id + "x"), 0);
}

// An energy of 7 lies above the 5 a new player gets, and a negative coin count is kept as well, so
// neither is cut to a smaller range.
TEST_F(PlayerLocalDataTest, ValuesAreStoredUnclamped) {
    PlayerLocalData::PlayerEnergy(7);
    PlayerLocalData::PlayerTiming(-1000);
    PlayerLocalData::PlayerCoin(-40);
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), 7);
    EXPECT_EQ(PlayerLocalData::PlayerTiming(), -1000);
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), -40);
}

// The extremes are put straight into the store, past the setters, so the limits must be applied on
// reading. For example, INT_MAX under SongStars1, which is the prefix SongStar plus the song s1,
// reads as 3.
TEST_F(PlayerLocalDataTest, StoredValuesOutOfRangeReadWithinWhatTheGameWrites) {
    using P = PlayerLocalData;
    struct Case {
        const char* key;
        std::function<int()> get;
        int lowest;
        int highest;
    };
    const Case cases[] = {
        {"PlayerTiming", [] { return P::PlayerTiming(); }, -1000, 1000},
        {"VisualOffset", [] { return P::VisualOffset(); }, -300, 300},
        {"SongStars1", [] { return P::getSongStar("s1"); }, 0, 3},
        {"PlayerStar", [] { return P::PlayerStar(); }, 0, 1'000'000'000},
        {"PlayerCoin", [] { return P::PlayerCoin(); }, -1'000'000'000, 1'000'000'000},
        {"PlayerEnergy", [] { return P::PlayerEnergy(); }, -1'000'000'000, 1'000'000'000},
    };
    for (const Case& c : cases) {
        store.SetInt(c.key, INT_MIN);
        EXPECT_EQ(c.get(), c.lowest) << c.key;
        store.SetInt(c.key, INT_MAX);
        EXPECT_EQ(c.get(), c.highest) << c.key;
    }
}

// The first call replaces the early -200 with 0, grants 5 energy and leaves isFirstPlay at 1. The
// second call must then leave 300, 2 and 50 alone.
TEST_F(PlayerLocalDataTest, FirstRunValuesGoToANewPlayerOnly) {
    PlayerLocalData::PlayerTiming(-200);  // changed before the main scene ever opened
    PlayerLocalData::ApplyFirstRunValues();
    EXPECT_EQ(PlayerLocalData::isFirstPlay(), 1);
    EXPECT_EQ(PlayerLocalData::PlayerTiming(), 0);
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), 5);
    EXPECT_EQ(PlayerLocalData::PlayerStar(), 0);
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 0);

    PlayerLocalData::PlayerCoin(300);
    PlayerLocalData::PlayerEnergy(2);
    PlayerLocalData::PlayerTiming(50);
    PlayerLocalData::ApplyFirstRunValues();
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 300);
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), 2);
    EXPECT_EQ(PlayerLocalData::PlayerTiming(), 50);
}

TEST(PlayerLocalDataWithoutStore, ReadsDefaultsAndReportsLostWrites) {
    PlayerLocalData::UsePreferences(nullptr);
    std::vector<std::string> errors;
    {
        LogCapture log;
        PlayerLocalData::PlayerCoin(5);
        // The errors are copied out while the capture exists and before the reads below, so the
        // single expected entry comes from the write alone.
        errors = log.errors;
    }

    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 0);
    EXPECT_EQ(PlayerLocalData::PlayerShake(), 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PlayerCoin"), std::string::npos);
}

}  // namespace
