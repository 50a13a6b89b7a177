#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "server/RateLimiter.h"

namespace {

constexpr int64_t Minute = 60'000;

TEST(RateLimiter, BucketsRefillEvenlyAndTakeBackWhatWasGiven) {
    std::atomic<int64_t> now{1'000'000};
    server::RateLimiter limiter(3, [&] { return now.load(); });
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Take("a")) << i;
    EXPECT_FALSE(limiter.Take("a"));
    EXPECT_TRUE(limiter.Take("b"));
    // Three an hour: one back every 20 minutes, and no more than three however long it waits.
    now += 20 * Minute - 1;
    EXPECT_FALSE(limiter.Take("a"));
    now += 1;
    EXPECT_TRUE(limiter.Take("a"));
    EXPECT_FALSE(limiter.Take("a"));
    limiter.Give("a");
    EXPECT_TRUE(limiter.Take("a"));
    now += 10 * 60 * Minute;
    limiter.Give("a");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Take("a")) << i;
    EXPECT_FALSE(limiter.Take("a"));
}

// An address left alone for an hour has a full bucket again and is forgotten; one that is not
// is remembered, empty as it was, however many other addresses come and go.
TEST(RateLimiter, AddressesAreForgottenOnlyOnceTheirBucketIsFull) {
    std::atomic<int64_t> now{1'000'000};
    server::RateLimiter limiter(2, [&] { return now.load(); });
    ASSERT_TRUE(limiter.Take("spent"));
    ASSERT_TRUE(limiter.Take("spent"));
    for (int i = 0; i < 1000; ++i) limiter.Take("early" + std::to_string(i));
    // Two an hour: 1 1/3 back after 40 minutes, a third left once one is taken.
    now += 40 * Minute;
    ASSERT_TRUE(limiter.Take("spent"));
    now += 20 * Minute;
    for (int i = 0; i < 1000; ++i) limiter.Take("late" + std::to_string(i));
    EXPECT_EQ(limiter.Tracked(), 1001u);
    EXPECT_TRUE(limiter.Take("spent"));
    EXPECT_FALSE(limiter.Take("spent"));
}

// Tracking 105,000 addresses leaves every call as cheap as with one: nothing scans them.
TEST(RateLimiter, ACallStaysCheapWith105000AddressesTracked) {
    std::atomic<int64_t> now{1'000'000};
    server::RateLimiter limiter(30, [&] { return now.load(); });
    for (int i = 0; i < 105'000; ++i) limiter.Take("2001:db8::" + std::to_string(i));
    ASSERT_EQ(limiter.Tracked(), 105'000u);
    std::vector<double> costs;
    for (int i = 0; i < 200; ++i) {
        const auto start = std::chrono::steady_clock::now();
        limiter.Take("2001:db8:1::" + std::to_string(i));
        costs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        now += 1;
    }
    std::sort(costs.begin(), costs.end());
    EXPECT_LT(costs[costs.size() / 2], 1.0);
    EXPECT_LT(costs[costs.size() * 9 / 10], 1.0);
}

}  // namespace
