/*
 * Checks that Gzip gives back what it packed, and that a damaged or oversized stream is refused
 * with a reason.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/Gzip.h"

namespace {

TEST(Gzip, PacksAndUnpacksAndTellsAStreamByItsFirstBytes) {
    const std::string text = std::string(5000, 'a') + "the end";
    const std::string packed = Gzip::Pack(text);
    EXPECT_TRUE(Gzip::Looks(packed));
    EXPECT_FALSE(Gzip::Looks(text));
    EXPECT_LT(packed.size(), 200u);
    // The limit equals the text's size, so a limit is the largest size allowed, not one past it.
    EXPECT_EQ(Gzip::Unpack(packed, text.size()), text);
    EXPECT_EQ(Gzip::Unpack(Gzip::Pack(""), 0), "");
}

TEST(Gzip, RefusesBrokenCutLongerOrTrailedStreams) {
    const std::string big(10 << 20, 'x');
    const std::string packed = Gzip::Pack("some text to pack");
    struct Case {
        const char* name;
        std::string stream;
        std::size_t limit;
        const char* reason;
    };
    // The big text is 10 MiB against a limit of 1 MiB. Cutting 6 bytes leaves part of gzip's
    // 8-byte trailer, so the data is whole but its checksum and length are not.
    const Case cases[] = {
        {"more than the limit: stopped early", Gzip::Pack(big), 1 << 20, "unpacks to more than"},
        {"cut short", packed.substr(0, packed.size() - 6), 100, "cut short"},
        {"bytes after it", packed + "more", 100, "bytes follow"},
        {"not a stream", "\x1f\x8b not really", 100, "gzip:"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Gzip::Unpack(c.stream, c.limit, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
