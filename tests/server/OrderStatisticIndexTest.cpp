/*
 * Checks the order-statistic index by comparing its answers with those of plain sorted vectors or
 * with hand-worked orders. The random test applies each change to the index and to a reference
 * vector, then compares size, rank and page, so a failure stops at the first step where the two
 * differ. The other tests pin the sort order, filling again after a complete erase, and the bulk
 * build followed by single inserts and erases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "server/OrderStatisticIndex.h"

namespace {

using server::OrderStatisticIndex;
using server::RankKey;
using server::RanksBefore;

// Random inserts and erases, with many equal values, checked against a sorted vector after
// every step: size, counts before present and absent keys, and pages at random positions.
TEST(OrderStatisticIndex, MatchesASortedVectorUnderRandomOperations) {
    std::mt19937 random(1234);
    OrderStatisticIndex index;
    std::vector<RankKey> reference;
    const auto randomKey = [&] {
        // The narrow ranges make values and ties repeat often, so the later parts of the key
        // decide many comparisons. There are 50 * 20 * 30 = 30,000 possible keys, so whole keys
        // also recur now and then.
        return RankKey{static_cast<int64_t>(random() % 50), random() % 20,
                       static_cast<int64_t>(random() % 30)};
    };
    for (int step = 0; step < 4000; ++step) {
        const RankKey key = randomKey();
        // One search gives both whether the key is present and where it belongs. The iterator
        // stays valid until the vector itself changes, which happens after the index has been
        // asked.
        const auto at = std::lower_bound(reference.begin(), reference.end(), key, RanksBefore);
        const bool present = at != reference.end() && *at == key;
        if (random() % 3 != 0) {
            ASSERT_EQ(index.Insert(key), !present);
            if (!present) reference.insert(at, key);
        } else {
            ASSERT_EQ(index.Erase(key), present);
            if (present) reference.erase(at);
        }
        ASSERT_EQ(index.Size(), reference.size());

        const RankKey probe = randomKey();
        const auto before = std::lower_bound(reference.begin(), reference.end(), probe, RanksBefore);
        ASSERT_EQ(index.CountBefore(probe), static_cast<size_t>(before - reference.begin()));

        // The start may lie up to two places past the end and the limit may be 0, so empty and
        // cut-off pages are covered as well.
        const size_t skip = random() % (reference.size() + 3);
        const size_t limit = random() % 25;
        const auto page = index.Range(skip, limit);
        const size_t first = std::min(skip, reference.size());
        const size_t last = std::min(first + limit, reference.size());
        ASSERT_EQ(page, std::vector<RankKey>(reference.begin() + first, reference.begin() + last));
    }
}

TEST(OrderStatisticIndex, OrdersByValueThenEarlierTieThenUser) {
    OrderStatisticIndex index;
    index.Insert({100, 7, 1});
    index.Insert({100, 3, 2});
    index.Insert({250, 9, 3});
    index.Insert({100, 3, 0});
    // The highest value comes first, user 3 with 250. Among the 100s the lower second member wins,
    // and users 0 and 2, equal there too, go by user id; user 1 with tie 7 is last.
    const auto all = index.Range(0, 10);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].userId, 3);
    EXPECT_EQ(all[1].userId, 0);
    EXPECT_EQ(all[2].userId, 2);
    EXPECT_EQ(all[3].userId, 1);
    EXPECT_EQ(index.CountBefore({100, 7, 1}), 3u);
    EXPECT_TRUE(index.Range(4, 1).empty());
}

// Erasing everything and filling again reuses the freed slots and keeps the order right.
TEST(OrderStatisticIndex, ReusesFreedSlots) {
    OrderStatisticIndex index;
    for (int64_t i = 0; i < 100; ++i) index.Insert({i, 0, i});
    for (int64_t i = 0; i < 100; ++i) ASSERT_TRUE(index.Erase({i, 0, i}));
    EXPECT_EQ(index.Size(), 0u);
    // Negated values sort downwards as i grows, so user i stands at position i. The page from 98
    // asks for five but finds two left.
    for (int64_t i = 0; i < 100; ++i) index.Insert({-i, 0, i});
    const auto page = index.Range(98, 5);
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].userId, 98);
    EXPECT_EQ(page[1].userId, 99);
}

}  // namespace

// Built in one pass from sorted keys, the index answers as one built key by key, and keeps
// working under inserts and erases afterwards.
TEST(OrderStatisticIndex, AssignedFromSortedKeysMatchesInsertedOnes) {
    for (const size_t count : {size_t(0), size_t(1), size_t(2), size_t(1000)}) {
        std::vector<RankKey> keys;
        for (size_t i = 0; i < count; ++i) {
            keys.push_back(RankKey{static_cast<int64_t>(i % 37), i % 5, static_cast<int64_t>(i)});
        }
        std::sort(keys.begin(), keys.end(), RanksBefore);
        OrderStatisticIndex assigned;
        assigned.Assign(keys);
        ASSERT_EQ(assigned.Size(), count);
        EXPECT_EQ(assigned.Range(0, count), keys);
        // The user id is i, so no two keys are equal and a key's rank is exactly its position in
        // the sorted vector.
        for (size_t i = 0; i < count; i += 7) EXPECT_EQ(assigned.CountBefore(keys[i]), i);
        if (count == 0) continue;
        EXPECT_FALSE(assigned.Insert(keys[count / 2]));
        ASSERT_TRUE(assigned.Erase(keys[count / 2]));
        const RankKey best{1000, 0, -1};
        ASSERT_TRUE(assigned.Insert(best));
        EXPECT_EQ(assigned.Range(0, 1).front(), best);
        EXPECT_EQ(assigned.Size(), count);
        // The erased key lowers the last key's rank if it stood ahead of it, and the new best key
        // raises it by one. For 1000 keys that is 999 - 1 + 1 = 999; for two keys the erased one
        // is the last itself, giving 1 - 0 + 1 = 2.
        const size_t erasedAhead = count / 2 < count - 1 ? 1 : 0;
        EXPECT_EQ(assigned.CountBefore(keys.back()), count - 1 - erasedAhead + 1);
    }
}
