/*
 * Checks the two number parsers and the two number formatters against tables of inputs and exact
 * results. In the parser tables an empty optional means the text must be refused.
 */
#include <gtest/gtest.h>

#include "game/common/NumberText.h"

namespace {

TEST(NumberText, ReadsWholeNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // 2147483647 is the largest 32-bit int, so one more is refused, not wrapped. "128.0" is
    // refused although its value is whole.
    for (const Case& c : {Case{"132", 132}, Case{" -3 ", -3}, Case{"+7", 7}, Case{"2147483647", 2147483647},
                          Case{"2147483648", {}}, Case{"128.5", {}}, Case{"128.0", {}}, Case{"1e3", {}},
                          Case{"", {}}, Case{"  ", {}}, Case{"+-1", {}}, Case{"12a", {}}, Case{"0x10", {}}}) {
        EXPECT_EQ(NumberText::ParseInt(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberText, ReadsFiniteDecimals) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // 1e99 is beyond a float's range and must come back empty, not as infinity.
    for (const Case& c : {Case{"95.5", 95.5f}, Case{"1000", 1000.0f}, Case{" -0.25\n", -0.25f},
                          Case{"+1", 1.0f}, Case{"1e3", 1000.0f}, Case{"inf", {}}, Case{"nan", {}},
                          Case{"1,5", {}}, Case{"", {}}, Case{"1.5.2", {}}, Case{"1e99", {}}}) {
        EXPECT_EQ(NumberText::ParseFloat(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberText, GroupsDigitsInThrees) {
    struct Case {
        long long value;
        const char* text;
    };
    // The minus is not counted as a digit, so -999 gets no comma.
    for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{123456, "123,456"},
                          Case{1234567, "1,234,567"}, Case{-1234, "-1,234"}, Case{-999, "-999"}}) {
        EXPECT_EQ(NumberText::Grouped(c.value), c.text) << c.value;
    }
}

TEST(NumberText, ShowsMillisecondsWithTheirSign) {
    struct Case {
        double ms;
        int decimals;
        bool sign;
        const char* text;
    };
    // The minus is U+2212 in UTF-8. Its literal is split because "\x92" directly before "3" would
    // be read as one longer hex escape. -0.04 rounds to zero and loses its sign.
    for (const Case& c :
         {Case{12.46, 1, true, "+12.5 ms"},
          Case{-3, 0, true,
               "\xE2\x88\x92"
               "3 ms"},
          Case{-0.04, 1, true, "0.0 ms"}, Case{0, 0, true, "0 ms"}, Case{-7.25, 2, false, "7.25 ms"}}) {
        EXPECT_EQ(NumberText::SignedMs(c.ms, c.decimals, c.sign), c.text) << c.ms;
    }
}

}  // namespace
