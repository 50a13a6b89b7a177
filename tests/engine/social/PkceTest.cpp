#include <gtest/gtest.h>

#include <set>

#include "engine/social/Pkce.h"

namespace {

TEST(Pkce, ChallengeIsTheUnpaddedBase64UrlOfTheVerifiersSha256) {
    // RFC 7636 appendix B.
    EXPECT_EQ(engine::PkceChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(Pkce, Base64UrlHasNoPaddingAndTheUrlAlphabet) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    for (const Case& c :
         {Case{"", ""}, Case{"f", "Zg"}, Case{"fo", "Zm8"}, Case{"foo", "Zm9v"}, Case{"\xfb\xff", "-_8"}})
        EXPECT_EQ(engine::Base64Url(c.bytes), c.text) << c.text;
}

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
