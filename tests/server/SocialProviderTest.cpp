// The server as the social sign-in provider: the sign-in page, codes bound to the client's
// redirect and challenge, the token endpoint, the graph's "me" and the drawn picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "common/UrlSafeText.h"
#include "server/Secrets.h"
#include "tests/server/ServerFixture.h"

namespace {

using server_test::ServerFixture;

// Plays both the browser and the desktop client of an authorization code sign-in with PKCE against
// the server run by the fixture. Request builds the authorisation parameters, Code submits them
// with a login and cuts the code out of the redirect, and Exchange trades that code for a profile
// token, which the graph requests then present. The helpers default to values that belong
// together, so a test can spoil one of them and know what caused the refusal. Code lifetimes are
// tested by moving the fixture's clock, not by waiting.
constexpr const char* Redirect = "http://127.0.0.1:5123/callback";
// The same address as above in percent-encoding, for use inside queries and form bodies. The two
// have to change together, because Code compares the Location header with the plain one.
constexpr const char* EncodedRedirect = "http%3A%2F%2F127.0.0.1%3A5123%2Fcallback";
// RFC 7636 appendix B.
constexpr const char* Verifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
// The unpadded base64url form of the verifier's SHA-256 hash, 43 characters long. It can't be
// changed without the verifier, or each exchange would be refused.
constexpr const char* Challenge = "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM";

class SocialProviderTest : public ServerFixture {
protected:
    // The authorisation request's parameters as the sign-in page carries them.
    static std::string Request(const std::string& redirect = EncodedRedirect,
                               const std::string& challenge = Challenge) {
        return "response_type=code&client_id=fourbeat-desktop&redirect_uri=" + redirect +
               "&state=st-1&code_challenge=" + challenge + "&code_challenge_method=S256&scope=public_profile";
    }
    // The code of a sign-in through the page's form; empty (and failed) when there is none.
    std::string Code(const std::string& form) {
        const auto reply = Post("/oauth/authorize", Request() + "&" + form);
        // The failure recorded here doesn't stop the test; the caller goes on with an empty code.
        // Status 0 in the message means that there was no reply at all.
        if (!reply || reply->status != 302) {
            ADD_FAILURE() << "sign-in was not sent back: " << (reply ? reply->status : 0);
            return {};
        }
        const std::string location = reply->get_header_value("Location");
        const std::string prefix = std::string(Redirect) + "?code=";
        EXPECT_TRUE(location.starts_with(prefix)) << location;
        EXPECT_TRUE(location.ends_with("&state=st-1")) << location;
        // The code lies between the prefix and the first ampersand. The prefix is 36 characters
        // long, so for a code abc the ampersand is at 39, and 39 - 36 = 3 characters are taken.
        return location.substr(prefix.size(), location.find('&') - prefix.size());
    }
    httplib::Result Exchange(const std::string& code, const std::string& verifier = Verifier,
                             const std::string& redirect = EncodedRedirect,
                             const std::string& client = "fourbeat-desktop") {
        return Post("/oauth/token", "grant_type=authorization_code&code=" + code + "&redirect_uri=" +
                                        redirect + "&client_id=" + client + "&code_verifier=" + verifier);
    }
    // Uses one fixed password, which the sign-ins below repeat. A failed ASSERT in here leaves
    // only this helper; the test that called it continues.
    void Register(const std::string& account, const std::string& name) {
        ASSERT_EQ(
            Post("/user/register", "account=" + account + "&password=hunter22&user_name=" + name + "&avatar=")
                ->status,
            200);
    }
};

TEST_F(SocialProviderTest, SignInHandsTheClientAProfileTokenForItsCode) {
    const auto page = Get("/oauth/authorize?" + Request());
    ASSERT_EQ(page->status, 200);
    // The page has to carry the state along in its form, because the post that follows is what
    // sends it back to the client.
    EXPECT_NE(page->body.find("value=\"st-1\""), std::string::npos);
    EXPECT_NE(page->body.find("action=\"/oauth/register\""), std::string::npos);
    EXPECT_EQ(page->get_header_value("X-Frame-Options"), "DENY");

    // A new account from the page's second form is signed in at once.
    const auto made = Post("/oauth/register", Request() + "&account=amy_1&user_name=Amy&password=hunter22");
    ASSERT_EQ(made->status, 302);
    const std::string location = made->get_header_value("Location");
    // Takes the 64 characters after code=, so it depends on the length of the codes, unlike Code,
    // which stops at the ampersand.
    const std::string code = location.substr(location.find("code=") + 5, 64);
    const auto token = Exchange(code);
    ASSERT_EQ(token->status, 200) << token->body;
    EXPECT_EQ(token->get_header_value("Cache-Control"), "no-store");
    const auto answer = nlohmann::json::parse(token->body);
    EXPECT_EQ(answer["token_type"], "bearer");
    const std::string access = answer["access_token"];
    const std::string userId = answer["user_id"];

    const auto me = Get("/graph/me?fields=id,name,picture%7Burl%7D", access);
    ASSERT_EQ(me->status, 200);
    const auto profile = nlohmann::json::parse(me->body);
    EXPECT_EQ(profile["id"], userId);
    EXPECT_EQ(profile["name"], "Amy");
    const std::string url = profile["picture"]["data"]["url"];
    const std::string path = "/graph/picture?id=" + userId + "&v=";
    ASSERT_NE(url.find(path), std::string::npos) << url;
    EXPECT_TRUE(url.starts_with("http://127.0.0.1:")) << url;

    // The picture's address is absolute, while Get takes a path, so the scheme and host are cut
    // off first. The v parameter stays in.
    const auto picture = Get(url.substr(url.find(path)));
    ASSERT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    EXPECT_TRUE(picture->body.starts_with("\x89PNG\r\n\x1a\n"));
    // Another user's picture is another picture.
    Register("bob_1", "Bob");
    // Bob is registered right after Amy, so his id is expected to be hers plus one. The 404 for id
    // 999 below shows that a picture isn't drawn for just any number.
    const auto other = Get("/graph/picture?id=" + std::to_string(std::stoll(userId) + 1));
    ASSERT_EQ(other->status, 200);
    EXPECT_NE(other->body, picture->body);
    EXPECT_EQ(Get("/graph/picture?id=999")->status, 404);

    // Without fields the answer holds id and name only.
    const auto plain = nlohmann::json::parse(Get("/graph/me", access)->body);
    EXPECT_EQ(plain.size(), 2u);
}

TEST_F(SocialProviderTest, ACodeIsSpentOnceAndOnlyByItsOwnClientRedirectAndVerifier) {
    Register("amy_1", "Amy");
    const std::string signIn = "account=amy_1&password=hunter22";
    struct Case {
        const char* what;
        std::string verifier;
        std::string redirect;
        std::string client;
    };
    // Each case spoils a single value. The first verifier differs from the right one only in its
    // first letter and keeps its length, so it has to fail on the hash and not on its form.
    const Case refused[] = {
        {"another verifier", "aBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk", EncodedRedirect,
         "fourbeat-desktop"},
        {"a short verifier", "short", EncodedRedirect, "fourbeat-desktop"},
        {"another port", Verifier, "http%3A%2F%2F127.0.0.1%3A5124%2Fcallback", "fourbeat-desktop"},
        {"another client", Verifier, EncodedRedirect, "someone-else"},
    };
    for (const Case& c : refused) {
        // Each case needs a code of its own, since a refused exchange uses the code up. The second
        // exchange below sends the right values throughout and still gets 400, which proves it.
        const std::string code = Code(signIn);
        const auto wrong = Exchange(code, c.verifier, c.redirect, c.client);
        EXPECT_EQ(wrong->status, 400) << c.what;
        EXPECT_EQ(nlohmann::json::parse(wrong->body)["error"], "invalid_grant") << c.what;
        // The refused attempt spent the code.
        EXPECT_EQ(Exchange(code)->status, 400) << c.what;
    }
    const std::string code = Code(signIn);
    EXPECT_EQ(Exchange(code)->status, 200);
    EXPECT_EQ(Exchange(code)->status, 400);

    // A minute's life.
    const std::string late = Code(signIn);
    // Exactly 60,000 ms after its issue the code is already refused, while the next one still
    // works at 59,000 ms. The clock isn't set back in between; each age counts from that code's
    // own issue.
    clockMs += 60'000;
    EXPECT_EQ(Exchange(late)->status, 400);
    const std::string inTime = Code(signIn);
    clockMs += 59'000;
    EXPECT_EQ(Exchange(inTime)->status, 200);

    // The other fields are present but meaningless, so the grant type has to be what decides the
    // error. The request after it has a valid grant type and lacks the rest, which gives a
    // different error.
    EXPECT_EQ(nlohmann::json::parse(Post("/oauth/token",
                                         "grant_type=password&code=x&redirect_uri=x&client_id=x&"
                                         "code_verifier=x")
                                        ->body)["error"],
              "unsupported_grant_type");
    EXPECT_EQ(nlohmann::json::parse(Post("/oauth/token", "grant_type=authorization_code")->body)["error"],
              "invalid_request");
}

TEST_F(SocialProviderTest, MalformedAuthorisationRequestsGetAPageAndNoForm) {
    // Each entry has one defect: a foreign host, the name localhost, a query in the redirect, no
    // port, https, a challenge that is too short or has the right length but wrong characters,
    // another response type or challenge method, no state, a repeated scope, or a scope that isn't
    // offered.
    const std::string bad[] = {
        Request("http%3A%2F%2Fevil.example%3A5123%2Fcallback"),
        Request("http%3A%2F%2Flocalhost%3A5123%2Fcallback"),
        Request("http%3A%2F%2F127.0.0.1%3A5123%2Fcallback%3Fx%3D1"),
        Request("http%3A%2F%2F127.0.0.1%2Fcallback"),
        Request("https%3A%2F%2F127.0.0.1%3A5123%2Fcallback"),
        Request(EncodedRedirect, "tooshort"),
        Request(EncodedRedirect, std::string(43, '+')),
        "response_type=token&client_id=a&redirect_uri=" + std::string(EncodedRedirect) +
            "&state=s&code_challenge=" + Challenge + "&code_challenge_method=S256",
        "response_type=code&client_id=a&redirect_uri=" + std::string(EncodedRedirect) +
            "&state=s&code_challenge=" + Challenge + "&code_challenge_method=plain",
        "response_type=code&client_id=a&redirect_uri=" + std::string(EncodedRedirect) +
            "&code_challenge=" + Challenge + "&code_challenge_method=S256",
        Request() + "&scope=email",
        std::regex_replace(Request(), std::regex("public_profile"), "email"),
    };
    for (const std::string& query : bad) {
        const auto page = Get("/oauth/authorize?" + query);
        // Answered with 400 and not with a redirect, since the address to send the user to may be
        // the very part that is wrong. Without a form, no password can be entered for such a
        // request.
        EXPECT_EQ(page->status, 400) << query;
        EXPECT_EQ(page->body.find("<form"), std::string::npos) << query;
    }
    // The IPv6 loopback is a loopback too.
    EXPECT_EQ(Get("/oauth/authorize?" + Request("http%3A%2F%2F%5B%3A%3A1%5D%3A5123%2Fcallback"))->status,
              200);
}

TEST_F(SocialProviderTest, WrongPasswordsAreThrottledAndCancelSendsTheRefusalBack) {
    // The limit is changed while the server is down, so that it starts with the new value. A limit
    // of 2 lets the loop below use it up with two wrong passwords.
    StopServer();
    config.failedLoginsPerHour = 2;
    StartServer();
    Register("amy_1", "Amy");
    // Cancelling needs no account or password. The client gets its state back with the error, so
    // it can match the refusal to its request.
    const auto cancel = Post("/oauth/authorize", Request() + "&cancel=1");
    ASSERT_EQ(cancel->status, 302);
    EXPECT_EQ(cancel->get_header_value("Location"),
              std::string(Redirect) + "?error=access_denied&state=st-1");

    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto wrong = Post("/oauth/authorize", Request() + "&account=amy_1&password=wrongpass");
        EXPECT_EQ(wrong->status, 401);
        EXPECT_NE(wrong->body.find("Wrong account name or password."), std::string::npos);
        EXPECT_EQ(wrong->get_header_value("Location"), "");
    }
    // The password is right this time. It is refused all the same, or a locked account would still
    // reveal which guess was correct.
    const auto locked = Post("/oauth/authorize", Request() + "&account=amy_1&password=hunter22");
    EXPECT_EQ(locked->status, 429);
    EXPECT_EQ(locked->get_header_value("Content-Type"), "text/html; charset=utf-8");
    // The game server's own login shares the bucket.
    EXPECT_EQ(Get("/user/amy_1/hunter22")->status, 429);

    // The lock covers logins and not registration: the same account name gets 409 for being taken,
    // not 429.
    const auto taken = Post("/oauth/register", Request() + "&account=amy_1&user_name=Amy&password=hunter22");
    EXPECT_EQ(taken->status, 409);
    EXPECT_NE(taken->body.find("taken"), std::string::npos);
    EXPECT_EQ(Post("/oauth/register", Request() + "&account=a&user_name=Amy&password=hunter22")->status, 400);
}

// An account that keeps asking for codes only retires its own older ones; another player's
// sign-in from the same address is sent back with a code that works.
TEST_F(SocialProviderTest, OneAccountAskingManyCodesLeavesAnotherPlayersSignInWorking) {
    Register("amy_1", "Amy");
    Register("bob_1", "Bob");
    std::vector<std::string> flood;
    for (int i = 0; i < 12; ++i) flood.push_back(Code("account=amy_1&password=hunter22"));
    const std::string bob = Code("account=bob_1&password=hunter22");
    const auto token = Exchange(bob);
    ASSERT_EQ(token->status, 200) << token->body;
    EXPECT_EQ(Exchange(flood.front())->status, 400);
    EXPECT_EQ(Exchange(flood.back())->status, 200);
}

TEST_F(SocialProviderTest, ProfileAndGameTokensAreNotInterchangeable) {
    const auto account = Post("/user/register", "account=amy_1&password=hunter22&user_name=Amy&avatar=");
    ASSERT_EQ(account->status, 200);
    const std::string gameToken = nlohmann::json::parse(account->body)["data"]["token"];
    const std::string code = Code("account=amy_1&password=hunter22");
    const std::string profileToken = nlohmann::json::parse(Exchange(code)->body)["access_token"];

    const auto refused = Get("/graph/me", gameToken);
    EXPECT_EQ(refused->status, 401);
    EXPECT_EQ(nlohmann::json::parse(refused->body)["error"]["code"], 190);
    EXPECT_EQ(Get("/graph/me")->status, 401);
    EXPECT_EQ(Get("/graph/me", profileToken + "0")->status, 401);
    // A profile token begins with the user's id and a dot, so 7.abc would give 7. With the id
    // matching the token, the 401 below can only come from the kind of token.
    const std::string userId = profileToken.substr(0, profileToken.find('.'));
    EXPECT_EQ(Post("/sign/record", "user_id=" + userId + "&get_start=1&get_level=1", profileToken)->status,
              401);
    // The valid use comes last and shows that the profile token was good all along, so the
    // refusals before it weren't due to a broken or spent token.
    EXPECT_EQ(Get("/graph/me", profileToken)->status, 200);
}

// The browser build signs in by sending the whole page to the sign-in page and back to its own
// address: exactly the build's address on this server, never one the request names.
class WebSignInTest : public SocialProviderTest {
protected:
    void SetUp() override {
        // Not 127.0.0.1, whose every port a native client may use.
        host = "127.0.0.2";
        SocialProviderTest::SetUp();
        StopServer();
        std::filesystem::create_directories(root / "web");
        std::ofstream(root / "web" / "index.html") << "<!doctype html>";
        config.webDir = root / "web";
        config.webOrigins = {"https://fourbeat.example"};
        StartServer();
    }
    std::string Own(const std::string& address) const {
        return std::regex_replace(address, std::regex("PORT"), std::to_string(port));
    }
    static std::string Encoded(const std::string& uri) { return fourbeat::PercentEncode(uri); }
};

TEST_F(WebSignInTest, OnlyTheBuildsOwnAddressesAreReturnedTo) {
    struct Case {
        std::string redirect;
        int status;
    };
    const Case cases[] = {
        {"http://127.0.0.2:PORT/play/", 200},
        {"http://localhost:PORT/play/", 200},
        {"https://fourbeat.example/play/", 200},
        {"http://127.0.0.2:PORT/play", 400},
        {"http://127.0.0.2:PORT/play/index.html", 400},
        {"http://127.0.0.2:PORT/play/?next=http://evil.example/", 400},
        {"http://127.0.0.2:PORT/play/#x", 400},
        {"http://127.0.0.2:1/play/", 400},
        {"https://127.0.0.2:PORT/play/", 400},
        {"http://127.0.0.2:PORT@evil.example/play/", 400},
        {"http://evil.example/play/", 400},
        {"http://fourbeat.example/play/", 400},
        {"https://fourbeat.example.evil.example/play/", 400},
        {"https://fourbeat.example/play/../oauth/", 400},
        {"//evil.example/play/", 400},
        {"/play/", 400},
    };
    for (const Case& c : cases) {
        const std::string redirect = Own(c.redirect);
        const auto page = Get("/oauth/authorize?" + Request(Encoded(redirect)));
        ASSERT_TRUE(page) << redirect;
        EXPECT_EQ(page->status, c.status) << redirect;
        EXPECT_EQ(page->body.find("<form") != std::string::npos, c.status == 200) << redirect;
    }
    // The Host header is the client's to write: it names no address to return to.
    const auto spoofed =
        client->Get(("/oauth/authorize?" + Request(Encoded("http://evil.example/play/"))).c_str(),
                    httplib::Headers{{"Host", "evil.example"}});
    ASSERT_TRUE(spoofed);
    EXPECT_EQ(spoofed->status, 400);
}

TEST_F(WebSignInTest, TheBuildGetsItsCodeAtItsOwnAddressAndSpendsIt) {
    const std::string back = Own("http://127.0.0.2:PORT/play/");
    const auto made =
        Post("/oauth/register", Request(Encoded(back)) + "&account=amy_1&user_name=Amy&password=hunter22");
    ASSERT_EQ(made->status, 302);
    const std::string location = made->get_header_value("Location");
    ASSERT_TRUE(location.starts_with(back + "?code=")) << location;
    EXPECT_TRUE(location.ends_with("&state=st-1")) << location;
    const std::string code = location.substr(back.size() + 6, location.find('&') - back.size() - 6);
    // Bound to the address it was sent to: the same build at another of its addresses is refused.
    EXPECT_EQ(Exchange(code, Verifier, Encoded(Own("http://localhost:PORT/play/")))->status, 400);

    const auto again = Post("/oauth/authorize", Request(Encoded(back)) + "&account=amy_1&password=hunter22");
    ASSERT_EQ(again->status, 302);
    const std::string second = again->get_header_value("Location");
    const auto token =
        Exchange(second.substr(back.size() + 6, second.find('&') - back.size() - 6), Verifier, Encoded(back));
    ASSERT_EQ(token->status, 200) << token->body;
    const std::string access = nlohmann::json::parse(token->body)["access_token"];
    EXPECT_EQ(nlohmann::json::parse(Get("/graph/me", access)->body)["name"], "Amy");
}

TEST_F(WebSignInTest, WithoutABuildServedThereIsNoAddressOfItsToReturnTo) {
    StopServer();
    config.webDir.clear();
    StartServer();
    for (const char* redirect : {"http://127.0.0.2:PORT/play/", "https://fourbeat.example/play/"}) {
        const auto page = Get("/oauth/authorize?" + Request(Encoded(Own(redirect))));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 400) << redirect;
    }
    // The native client's loopback sign-in is unchanged.
    EXPECT_EQ(Get("/oauth/authorize?" + Request())->status, 200);
}

}  // namespace
