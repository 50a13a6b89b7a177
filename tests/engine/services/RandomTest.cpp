/*
 * Checks that engine::Random repeats its sequence for a given seed and keeps its values within the
 * requested range.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/services/Random.h"

namespace {

TEST(Random, SameSeedSameSequence) {
    engine::Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int next = a.NextInt(0, 1000);
        EXPECT_EQ(next, b.NextInt(0, 1000));
        // One difference in 100 draws is enough, as single values of two seeds may coincide.
        differs |= next != c.NextInt(0, 1000);
    }
    EXPECT_TRUE(differs);
    a.Seed(3);
    b.Seed(3);
    EXPECT_EQ(a.NextFloat(0, 1), b.NextFloat(0, 1));
}

TEST(Random, ValuesStayInRange) {
    engine::Random random(1);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        // The upper bound is left out: -2 to 3 gives -2, -1, 0, 1 or 2, the five values expected
        // in seen.
        int value = random.NextInt(-2, 3);
        EXPECT_GE(value, -2);
        EXPECT_LT(value, 3);
        seen.insert(value);
        float number = random.NextFloat(0.5f, 1.5f);
        EXPECT_GE(number, 0.5f);
        EXPECT_LE(number, 1.5f);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(random.NextInt(4, 4), 4);
    // A reversed range, like an empty one, gives its first argument.
    EXPECT_EQ(random.NextInt(4, 1), 4);
    EXPECT_EQ(random.NextFloat(2.0f, 2.0f), 2.0f);
}

}  // namespace
