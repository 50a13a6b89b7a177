#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "game/player/DateTimeText.h"

namespace {

using Clock = DateTimeText::Clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

// A fixed zone eight hours ahead of UTC, written without tzdata.
class DateTimeTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("TZ", "CST-8", 1);
        tzset();
    }
};

TEST_F(DateTimeTextTest, WritesLocalTimeToTheWholeSecond) {
    EXPECT_EQ(DateTimeText::Format(Clock::from_time_t(0)), "1970-01-01 08:00:00");
    Clock::time_point moment = Clock::from_time_t(1798014723) + milliseconds(999);
    EXPECT_EQ(DateTimeText::Format(moment), "2026-12-23 16:32:03");
}

TEST_F(DateTimeTextTest, ReadsBackWhatItWrote) {
    Clock::time_point moment = Clock::from_time_t(1798014723) + milliseconds(640);
    std::optional<Clock::time_point> back = DateTimeText::Parse(DateTimeText::Format(moment));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, Clock::from_time_t(1798014723));
    // Whole seconds between two stored moments are exact.
    EXPECT_EQ(*DateTimeText::Parse("2026-12-23 16:52:53") - *back, seconds(1250));
}

TEST_F(DateTimeTextTest, RejectsOtherTexts) {
    for (const char* text :
         {"", "2026-12-23", "2026-12-23T16:32:03", "2026-12-23 16:32:03.5", "2026-02-30 10:00:00",
          "2026-12-23 24:00:00", "2026-1a-23 16:32:03", " 2026-12-23 16:32:0"}) {
        EXPECT_FALSE(DateTimeText::Parse(text).has_value()) << text;
    }
}

}  // namespace
