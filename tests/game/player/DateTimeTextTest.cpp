#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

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
    EXPECT_EQ(DateTimeText::Format(Clock::from_time_t(0)), "1970-01-01 08:00:00+08:00");
    Clock::time_point moment = Clock::from_time_t(1798014723) + milliseconds(999);
    EXPECT_EQ(DateTimeText::Format(moment), "2026-12-23 16:32:03+08:00");
}

TEST_F(DateTimeTextTest, ReadsBackWhatItWrote) {
    Clock::time_point moment = Clock::from_time_t(1798014723) + milliseconds(640);
    std::optional<Clock::time_point> back = DateTimeText::Parse(DateTimeText::Format(moment));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, Clock::from_time_t(1798014723));
    // Whole seconds between two stored moments are exact.
    EXPECT_EQ(*DateTimeText::Parse("2026-12-23 16:52:53+08:00") - *back, seconds(1250));
    // A text written before the offset was kept reads in local time.
    EXPECT_EQ(*DateTimeText::Parse("2026-12-23 16:32:03"), *back);
    // The offset, not the device's zone, says which moment a text is.
    EXPECT_EQ(*DateTimeText::Parse("2026-12-23 09:32:03+01:00"), *back);
    EXPECT_EQ(*DateTimeText::Parse("2026-12-23 05:02:03-03:30"), *back);
}

// From 1970 on, up to the last moment the clock's time points hold: with nanoseconds that
// is 2262-04-11 23:47:16 UTC, and a later text would overflow the count.
TEST_F(DateTimeTextTest, ReadsFrom1970ToTheLastMomentOfTheClock) {
    EXPECT_EQ(DateTimeText::Parse("1970-01-01 08:00:00+08:00"), Clock::from_time_t(0));
    EXPECT_EQ(DateTimeText::Parse("1970-01-01 08:00:00"), Clock::from_time_t(0));
    const auto last = std::chrono::floor<seconds>(Clock::time_point::max());
    EXPECT_EQ(DateTimeText::Parse(DateTimeText::Format(last)), last);
    EXPECT_FALSE(DateTimeText::Parse(DateTimeText::Format(last).replace(17, 2, "59")).has_value());
    for (const char* text : {"2262-04-12 08:00:00", "3000-01-01 00:00:00+00:00", "9999-12-31 23:59:59-14:00"})
        EXPECT_FALSE(DateTimeText::Parse(text).has_value()) << text;
}

// Around a change back from summer time the same wall-clock hour comes twice.
TEST(DateTimeTextSummerTime, EveryMomentReadsBackExactlyAcrossTheChanges) {
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    const Clock::time_point twoThirtySummer = Clock::from_time_t(1729989000);  // 2024-10-27 00:30 UTC
    EXPECT_EQ(DateTimeText::Format(twoThirtySummer), "2024-10-27 02:30:00+02:00");
    EXPECT_EQ(DateTimeText::Format(twoThirtySummer + std::chrono::hours(1)), "2024-10-27 02:30:00+01:00");
    // Every ten minutes over both changes of 2024.
    for (std::time_t start : {std::time_t{1711846800}, std::time_t{1729987200}}) {
        for (std::time_t at = start - 7200; at < start + 7200; at += 600) {
            const Clock::time_point moment = Clock::from_time_t(at);
            std::optional<Clock::time_point> back = DateTimeText::Parse(DateTimeText::Format(moment));
            ASSERT_TRUE(back.has_value()) << DateTimeText::Format(moment);
            EXPECT_EQ(*back, moment) << DateTimeText::Format(moment);
        }
    }
}

TEST_F(DateTimeTextTest, RejectsOtherTexts) {
    for (const char* text :
         {"", "2026-12-23", "2026-12-23T16:32:03", "2026-12-23 16:32:03.5", "2026-02-30 10:00:00",
          "2026-12-23 24:00:00", "2026-1a-23 16:32:03", " 2026-12-23 16:32:0", "1969-12-31 23:59:59",
          "1969-12-31 23:59:59+00:00", "0000-01-01 00:00:00", "2026-02-30 10:00:00+08:00",
          "2026-12-23 16:32:60+08:00", "2026-12-23 16:32:03Z", "2026-12-23 16:32:03+8:00",
          "2026-12-23 16:32:03+08:60", "2026-12-23 16:32:03+19:00", "2026-12-23 16:32:03 08:00",
          "2026-12-23 16:32:03+08-00"}) {
        EXPECT_FALSE(DateTimeText::Parse(text).has_value()) << text;
    }
}

}  // namespace
