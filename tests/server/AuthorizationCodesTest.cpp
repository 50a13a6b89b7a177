#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "server/AuthorizationCodes.h"

namespace {

using server::AuthorizationCodes;
using server::Grant;

Grant For(int64_t userId) {
    return Grant{userId, "client", "http://127.0.0.1:5000/cb", "challenge", 0};
}

// One account asking for ever more codes retires its own older ones: it never fills the
// table, so another player's sign-in from the same address still gets a code.
TEST(AuthorizationCodes, OneAccountAsking10100CodesLeavesAnotherPlayersSignInWorking) {
    std::atomic<int64_t> now{1'000'000};
    AuthorizationCodes codes([&] { return now.load(); });
    std::vector<std::string> flood;
    for (int i = 0; i < 10'100; ++i) {
        flood.push_back(codes.Issue(For(1), "127.0.0.1"));
        ASSERT_FALSE(flood.back().empty()) << i;
        now += i % 100 == 0 ? 1 : 0;
    }
    const std::string other = codes.Issue(For(2), "127.0.0.1");
    ASSERT_FALSE(other.empty());
    EXPECT_EQ(codes.Redeem(other)->userId, 2);
    // Only the account's newest codes are still good.
    for (size_t i = 0; i < flood.size(); ++i) {
        const bool kept = i + AuthorizationCodes::MaxPerAccount >= flood.size();
        EXPECT_EQ(codes.Redeem(flood[i]).has_value(), kept) << i;
    }
}

// Many accounts from one address are bounded by the address; other addresses are not held up,
// and the address may ask again once its codes are used or expire.
TEST(AuthorizationCodes, AnAddressIsBoundedAndFreedByUseAndExpiry) {
    std::atomic<int64_t> now{1'000'000};
    AuthorizationCodes codes([&] { return now.load(); });
    std::vector<std::string> issued;
    for (size_t i = 0; i < AuthorizationCodes::MaxPerAddress; ++i) {
        issued.push_back(codes.Issue(For(static_cast<int64_t>(i) + 1), "10.0.0.1"));
        ASSERT_FALSE(issued.back().empty()) << i;
    }
    EXPECT_TRUE(codes.Issue(For(1000), "10.0.0.1").empty());
    EXPECT_FALSE(codes.Issue(For(1001), "10.0.0.2").empty());
    ASSERT_TRUE(codes.Redeem(issued[0]));
    EXPECT_FALSE(codes.Issue(For(1002), "10.0.0.1").empty());
    EXPECT_TRUE(codes.Issue(For(1003), "10.0.0.1").empty());
    now += AuthorizationCodes::LifeMs;
    EXPECT_FALSE(codes.Redeem(issued[1]));
    EXPECT_FALSE(codes.Issue(For(1004), "10.0.0.1").empty());
}

}  // namespace
