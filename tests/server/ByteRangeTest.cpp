/*
 * Runs Range header texts through ChooseRange for a file of 100 bytes and checks which of three
 * answers is chosen: the whole file, one part, or unsatisfiable. The positions are compared for
 * parts alone, so the zeros in the other rows are fillers.
 */
#include <gtest/gtest.h>

#include <string>

#include "server/ByteRange.h"

namespace {

using Kind = server::RangeChoice::Kind;

TEST(ByteRange, OneRangeAtMostAndNeverPastTheFile) {
    struct Case {
        std::string header;
        Kind kind;
        uint64_t first;
        uint64_t last;
    };
    // Both ends are inclusive and the last byte is 99: 90-500 is cut to 90-99, and a suffix of 10
    // starts at 100 - 10 = 90.
    const Case cases[] = {
        {"", Kind::Whole, 0, 0},
        {"bytes=0-9", Kind::Part, 0, 9},
        {"bytes=10-", Kind::Part, 10, 99},
        {"bytes=90-500", Kind::Part, 90, 99},
        {"bytes=-10", Kind::Part, 90, 99},
        {"bytes=-1000", Kind::Part, 0, 99},
        {"bytes=99-99", Kind::Part, 99, 99},
        {"bytes=100-", Kind::Unsatisfiable, 0, 0},
        {"bytes=-0", Kind::Unsatisfiable, 0, 0},
        // Several ranges, or anything malformed: the whole file, once.
        {"bytes=0-,0-,0-", Kind::Whole, 0, 0},
        {"bytes=0-1,5-6", Kind::Whole, 0, 0},
        {"bytes=5-2", Kind::Whole, 0, 0},
        {"bytes=a-b", Kind::Whole, 0, 0},
        {"bytes=-", Kind::Whole, 0, 0},
        {"bytes=0-99999999999999999999", Kind::Whole, 0, 0},
        {"items=0-5", Kind::Whole, 0, 0},
        {"bytes=0-5 ", Kind::Whole, 0, 0},
    };
    for (const Case& c : cases) {
        const auto choice = server::ChooseRange(c.header, 100);
        EXPECT_EQ(choice.kind, c.kind) << c.header;
        if (c.kind == Kind::Part) {
            EXPECT_EQ(choice.first, c.first) << c.header;
            EXPECT_EQ(choice.last, c.last) << c.header;
        }
    }
    // With no byte to serve, a start at 0 is already past the end.
    EXPECT_EQ(server::ChooseRange("bytes=0-", 0).kind, Kind::Unsatisfiable);
    EXPECT_EQ(server::ChooseRange("bytes=-5", 0).kind, Kind::Unsatisfiable);
}

}  // namespace
