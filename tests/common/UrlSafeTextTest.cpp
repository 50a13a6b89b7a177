// The URL texts the game, its sign-in and the server must produce alike.

#include <gtest/gtest.h>

#include "common/UrlSafeText.h"

namespace {

TEST(UrlSafeText, PercentEncodeKeepsTheUnreservedSetOnly) {
    EXPECT_EQ(fourbeat::PercentEncode("aZ09-._~ /:?&=+{}"), "aZ09-._~%20%2F%3A%3F%26%3D%2B%7B%7D");
    // Bytes past ASCII are escaped one by one, whatever the locale calls a letter.
    EXPECT_EQ(fourbeat::PercentEncode("\xc3\xa9"), "%C3%A9");
}

TEST(UrlSafeText, Base64UrlHasNoPaddingAndTheUrlAlphabet) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    for (const Case& c :
         {Case{"", ""}, Case{"f", "Zg"}, Case{"fo", "Zm8"}, Case{"foo", "Zm9v"}, Case{"\xfb\xff", "-_8"}})
        EXPECT_EQ(fourbeat::Base64Url(c.bytes), c.text) << c.text;
}

TEST(UrlSafeText, PkceChallengeIsTheUnpaddedBase64UrlOfTheVerifiersSha256) {
    // RFC 7636 appendix B.
    EXPECT_EQ(fourbeat::PkceChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

}  // namespace
