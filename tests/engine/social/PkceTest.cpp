/*
 * Draws twenty PKCE verifiers and checks their length and, through the set's insert result, that
 * none repeats; states are checked for length only.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/social/Pkce.h"

namespace {

TEST(Pkce, VerifiersAndStatesAreFreshAndOfTheirLength) {
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const std::string verifier = engine::NewPkceVerifier();
        EXPECT_EQ(verifier.size(), 43u);
        EXPECT_EQ(engine::NewOAuthState().size(), 22u);
        EXPECT_TRUE(seen.insert(verifier).second);
    }
}

}  // namespace
