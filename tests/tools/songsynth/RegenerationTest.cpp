// The committed charts, catalogue and music packs are exactly what the sources make.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tools/songsynth/ContentPlan.h"

namespace songsynth {
namespace {

const std::filesystem::path Root = FOURBEAT_SOURCE_DIR;

TEST(Regeneration, CommittedTextContentMatchesTheSources) {
    std::string error;
    auto plan = LoadPlan(Root / "tools/songs", error);
    ASSERT_TRUE(plan) << error;
    const auto files = TextContent(*plan);
    // Without a minimum count, an empty list would let the loop below pass without comparing
    // anything.
    EXPECT_GT(files.size(), 36u);
    for (const TextFile& file : files) {
        // Binary mode keeps line endings untouched, so the comparison is byte for byte. A file
        // that cannot be opened reads as empty and so differs from any text that is not.
        std::ifstream in(Root / "assets" / file.path, std::ios::binary);
        std::stringstream committed;
        committed << in.rdbuf();
        EXPECT_TRUE(committed.str() == file.text)
            << "assets/" << file.path.string() << " differs from its sources: run scripts/generate-content";
    }
}

// Both runs share one loaded plan, so this covers the repeatability of TextContent and not that of
// LoadPlan.
TEST(Regeneration, TwoRunsGiveTheSameText) {
    std::string error;
    auto plan = LoadPlan(Root / "tools/songs", error);
    ASSERT_TRUE(plan) << error;
    const auto first = TextContent(*plan), second = TextContent(*plan);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].text, second[i].text) << first[i].path;
}

}  // namespace
}  // namespace songsynth
