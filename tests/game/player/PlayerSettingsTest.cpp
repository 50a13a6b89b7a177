// The settings layer's entries of the player record: defaults, steps, and stored values out
// of range read as the nearest allowed one with a log line.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "LogCapture.h"
#include "engine/services/MemoryPreferences.h"
#include "game/player/PlayerLocalData.h"

namespace {

using P = PlayerLocalData;

// Each test gets its own empty store, so defaults can be checked first. It is detached afterwards
// because PlayerLocalData would otherwise keep a pointer to a destroyed member.
class PlayerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { P::UsePreferences(&store); }
    void TearDown() override { P::UsePreferences(nullptr); }

    engine::MemoryPreferences store;
};

// The default is read before any write, and reading it must not create the key.
TEST_F(PlayerSettingsTest, TheScrollSpeedIsKeptInTenthsWithinItsRange) {
    EXPECT_DOUBLE_EQ(P::ScrollSpeed(), 1.0);
    EXPECT_FALSE(store.HasKey("ScrollSpeed"));
    struct Case {
        double written;
        int stored;
    };
    // The setter limits the value before storing it: 2.34 becomes 23 and reads back as 2.3, while
    // 0.1 and 9 are stored as the end values 5 and 40.
    for (const Case& c : {Case{2.34, 23}, Case{0.5, 5}, Case{4.0, 40}, Case{0.1, 5}, Case{9, 40}}) {
        P::ScrollSpeed(c.written);
        EXPECT_EQ(store.GetInt("ScrollSpeed"), c.stored) << c.written;
        EXPECT_DOUBLE_EQ(P::ScrollSpeed(), c.stored / 10.0) << c.written;
    }
}

TEST_F(PlayerSettingsTest, TheRateIsKeptInHundredthsOnItsSteps) {
    EXPECT_DOUBLE_EQ(P::Rate(), 1.0);
    EXPECT_FALSE(store.HasKey("MusicRate"));
    struct Case {
        double written;
        int stored;
    };
    // Values between steps go to the nearest multiple of five hundredths: 87 is closer to 85, 88
    // to 90. Values beyond the ends, 0.5 and 3, are stored as 75 and 150.
    for (const Case& c : {Case{0.85, 85}, Case{0.75, 75}, Case{1.5, 150}, Case{0.87, 85}, Case{0.88, 90},
                          Case{0.5, 75}, Case{3, 150}, Case{1, 100}}) {
        P::Rate(c.written);
        EXPECT_EQ(store.GetInt("MusicRate"), c.stored) << c.written;
        EXPECT_DOUBLE_EQ(P::Rate(), c.stored / 100.0) << c.written;
    }
}

// A damaged rate must not make every play a practice that earns nothing: it reads as 1x, says
// so, and the store keeps it and everything else as it was.
TEST_F(PlayerSettingsTest, AStoredRateOffItsStepsReadsAsOneAndLosesNothing) {
    store.SetInt("ScrollSpeed", 25);
    store.SetInt("PlayerStar", 17);
    // 70 and 155 lie just outside the range and 83 lies between two steps. All fall back to 1.0,
    // unlike the scroll speed, which goes to its nearest limit.
    for (int stored : {70, 83, 155, 0, -100, INT_MIN, INT_MAX}) {
        LogCapture log;
        store.SetInt("MusicRate", stored);
        EXPECT_DOUBLE_EQ(P::Rate(), 1.0) << stored;
        EXPECT_TRUE(log.Contains("stored MusicRate " + std::to_string(stored))) << stored;
        EXPECT_EQ(store.GetInt("MusicRate"), stored) << "read, not rewritten";
    }
    // Text under a key that is read as a number also gives 1.0, and the neighbouring settings
    // still read as stored.
    store.SetString("MusicRate", "fast");
    EXPECT_DOUBLE_EQ(P::Rate(), 1.0);
    EXPECT_DOUBLE_EQ(P::ScrollSpeed(), 2.5);
    EXPECT_EQ(P::PlayerStar(), 17);
}

TEST_F(PlayerSettingsTest, AStoredSettingOutOfRangeReadsAsTheNearestAllowedOneAndSaysSo) {
    struct Case {
        const char* key;
        std::function<double()> get;
        double lowest;
        double highest;
    };
    const Case cases[] = {
        {"ScrollSpeed", [] { return P::ScrollSpeed(); }, 0.5, 4.0},
        {"LaneCover", [] { return P::LaneCover(); }, 0, 50},
        {"MusicVolume", [] { return P::MusicVolume(); }, 0, 100},
        {"EffectsVolume", [] { return P::EffectsVolume(); }, 0, 100},
        {"MusicOn", [] { return P::MusicOn() ? 1 : 0; }, 0, 1},
        {"FullScreen", [] { return P::FullScreen() ? 1 : 0; }, 0, 1},
    };
    for (const Case& c : cases) {
        // The capture is created anew for each value, so a line logged for an earlier one cannot
        // satisfy the check. For the switches, INT_MIN reads as off and INT_MAX as on.
        for (const auto& [stored, read] : {std::pair{INT_MIN, c.lowest}, std::pair{INT_MAX, c.highest}}) {
            LogCapture log;
            store.SetInt(c.key, stored);
            EXPECT_DOUBLE_EQ(c.get(), read) << c.key;
            EXPECT_TRUE(log.Contains(std::string("stored ") + c.key + " " + std::to_string(stored))) << c.key;
        }
    }
}

TEST_F(PlayerSettingsTest, FreshSettingsAreTheDefaultsAndChangesKeepToTheirSteps) {
    EXPECT_EQ(P::LaneCover(), 0);
    EXPECT_EQ(P::MusicVolume(), 100);
    EXPECT_EQ(P::EffectsVolume(), 100);
    EXPECT_TRUE(P::MusicOn());
    EXPECT_TRUE(P::EffectsOn());
    EXPECT_FALSE(P::FullScreen());
    EXPECT_FALSE(P::SavedWindow());
    struct Case {
        int written;
        int cover;
    };
    // A cover between steps goes down: 23 reads as 20 although 25 is nearer. 45 is kept, so the
    // steps are finer than ten; 60 and -5 end at the limits 50 and 0.
    for (const Case& c : {Case{23, 20}, Case{60, 50}, Case{-5, 0}, Case{45, 45}}) {
        P::LaneCover(c.written);
        EXPECT_EQ(P::LaneCover(), c.cover) << c.written;
    }
    P::MusicVolume(140);
    P::EffectsVolume(-3);
    EXPECT_EQ(P::MusicVolume(), 100);
    EXPECT_EQ(P::EffectsVolume(), 0);
}

// SavedWindow gives an empty result both when nothing was saved and when the stored numbers are
// unusable; only the log line tells the two apart here.
TEST_F(PlayerSettingsTest, AWindowIsKeptWholeAndOneThatCannotBeAWindowIsIgnoredAndSaidSo) {
    // The negative y must survive, so a position is not limited to zero and above.
    P::SavedWindow({40, -20, 600, 700});
    const auto place = P::SavedWindow();
    ASSERT_TRUE(place);
    EXPECT_EQ(place->x, 40);
    EXPECT_EQ(place->y, -20);
    EXPECT_EQ(place->width, 600);
    EXPECT_EQ(place->height, 700);
    LogCapture log;
    // Only the width is replaced. The other three numbers stay as saved, which is why the message
    // reads 5x700 at 40,-20.
    store.SetInt("WindowWidth", 5);
    EXPECT_FALSE(P::SavedWindow());
    EXPECT_TRUE(log.Contains("the stored window 5x700 at 40,-20 cannot be a window"));
}

}  // namespace
