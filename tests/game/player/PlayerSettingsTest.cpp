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

class PlayerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { P::UsePreferences(&store); }
    void TearDown() override { P::UsePreferences(nullptr); }

    engine::MemoryPreferences store;
};

TEST_F(PlayerSettingsTest, TheScrollSpeedIsKeptInTenthsWithinItsRange) {
    EXPECT_DOUBLE_EQ(P::ScrollSpeed(), 1.0);
    EXPECT_FALSE(store.HasKey("ScrollSpeed"));
    struct Case {
        double written;
        int stored;
    };
    for (const Case& c : {Case{2.34, 23}, Case{0.5, 5}, Case{4.0, 40}, Case{0.1, 5}, Case{9, 40}}) {
        P::ScrollSpeed(c.written);
        EXPECT_EQ(store.GetInt("ScrollSpeed"), c.stored) << c.written;
        EXPECT_DOUBLE_EQ(P::ScrollSpeed(), c.stored / 10.0) << c.written;
    }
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
    };
    for (const Case& c : cases) {
        for (const auto& [stored, read] : {std::pair{INT_MIN, c.lowest}, std::pair{INT_MAX, c.highest}}) {
            LogCapture log;
            store.SetInt(c.key, stored);
            EXPECT_DOUBLE_EQ(c.get(), read) << c.key;
            EXPECT_TRUE(log.Contains(std::string("stored ") + c.key + " " + std::to_string(stored))) << c.key;
        }
    }
}

}  // namespace
