// The desktop social SDK against a fake provider: the browser's part is played with plain HTTP
// requests to the loopback redirect, the provider's with the fake HTTP client's answers.

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FakeHttpClient.h"
#include "LogCapture.h"
#include "RecordingBrowser.h"
#include "TempFolder.h"
#include "common/UrlSafeText.h"
#include "engine/social/LoopbackRedirect.h"
#include "engine/social/OAuthSignIn.h"

namespace {

// Ends in a slash, since the tests append paths such as "oauth/token" directly.
constexpr const char* Provider = "http://provider.test/";
constexpr const char* Token = "7.0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// Plays browser and provider around one SDK instance. A test usually calls SignIn, passes the
// query it returns to Redirect, and then gives the token request its reply with Answer. The SDK's
// callbacks only record into initDone, shownEvents and results, which the tests compare
// afterwards.
class OAuthSignInTest : public ::testing::Test {
protected:
    OAuthSignInTest() { sdk = Make(); }

    // Each instance gets the same folder, HTTP client and browser, so a second Make stands for a
    // later run that finds the token file of the first. In "sdk = Make()" the new instance is
    // built and polled before the old one is destroyed.
    std::unique_ptr<engine::OAuthSignIn> Make(const std::string& provider = Provider) {
        auto made = std::make_unique<engine::OAuthSignIn>(
            engine::OAuthSettings{provider, "fourbeat-desktop", folder / "social_token.json"}, http,
            &browser);
        made->Init([this] { ++initDone; }, [this](bool shown) { shownEvents.push_back(shown); });
        made->Poll();
        return made;
    }
    // Starts a sign-in; the query of the address the browser was sent to.
    engine::LoopbackRedirect::Query SignIn() {
        sdk->LogInWithReadPermissions({"public_profile"}, [this](const engine::SocialLoginResult& result) {
            results.push_back(result);
        });
        // With no address opened there is nothing to parse. Callers that expect this must not read
        // the empty query with at(), which throws for a missing name.
        if (browser.opened.empty()) return {};
        // The newest address, so that a second sign-in in the same test gets its own state and
        // challenge.
        const std::string& url = browser.opened.back();
        EXPECT_TRUE(url.starts_with(std::string(Provider) + "oauth/authorize?")) << url;
        // ParseQuery undoes the percent-encoding, so redirect_uri can be used as a plain address.
        return engine::ParseQuery(url.substr(url.find('?') + 1));
    }
    // The browser comes back to the redirect address with this query; the SDK polls.
    void Redirect(const engine::LoopbackRedirect::Query& request, const std::string& query,
                  int status = 200) {
        const std::string uri = request.at("redirect_uri");
        const std::string hostPort = uri.substr(7, uri.find('/', 7) - 7);
        httplib::Client back("127.0.0.1", std::stoi(hostPort.substr(hostPort.find(':') + 1)));
        const auto page = back.Get(uri.substr(uri.find('/', 7)) + "?" + query);
        // A failed ASSERT leaves only this helper; the calling test runs on, without the poll
        // below.
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, status);
        // Polled after the page has come back, so a test can check the SDK's reaction as soon as
        // Redirect returns.
        sdk->Poll();
    }
    // A missing field gives nullopt and so differs from one sent empty. The index counts the
    // requests in http.sent.
    std::optional<std::string> FormValue(std::size_t index, const std::string& name) const {
        for (const auto& [key, value] : http.Request(index).form)
            if (key == name) return value;
        return std::nullopt;
    }
    // Any status but 200 is delivered as an HTTP error that still carries its body. The client is
    // polled at the end, so the SDK's reaction can be checked right after the call.
    void Answer(std::size_t index, const std::string& body, long status = 200) {
        if (status == 200)
            http.AnswerOk(index, body);
        else
            http.AnswerHttpError(index, status, body);
        http.Poll();
    }
    // A file that can't be opened gives an empty text, so a search for the token in it fails as it
    // should.
    std::string TokenFileText() const {
        std::ifstream file(folder / "social_token.json");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    LogCapture log;
    TempFolder folder;
    FakeHttpClient http;
    RecordingBrowser browser;
    int initDone = 0;
    std::vector<bool> shownEvents;
    std::vector<engine::SocialLoginResult> results;
    // Declared last and so destroyed first: the SDK holds a pointer to the browser, and its
    // callbacks write into the members above. The constructor fills it in its body, when those
    // members already exist.
    std::unique_ptr<engine::OAuthSignIn> sdk;
};

// Follows one token through its whole life: authorize address, redirect, token request, file, a
// second run that reads the file, a graph request, and the log-out that deletes it.
TEST_F(OAuthSignInTest, SignInTradesTheCodeAndItsVerifierForATokenKeptForTheOwnerOnly) {
    EXPECT_EQ(initDone, 1);
    EXPECT_TRUE(sdk->IsInitialized());
    EXPECT_FALSE(sdk->IsLoggedIn());

    const auto request = SignIn();
    EXPECT_EQ(request.at("response_type"), "code");
    EXPECT_EQ(request.at("client_id"), "fourbeat-desktop");
    EXPECT_EQ(request.at("scope"), "public_profile");
    EXPECT_EQ(request.at("code_challenge_method"), "S256");
    EXPECT_TRUE(request.at("redirect_uri").starts_with("http://127.0.0.1:"));
    EXPECT_EQ(request.at("state").size(), 22u);
    // The game is hidden once the browser has been opened. The matching "true" comes only when the
    // sign-in has ended.
    EXPECT_EQ(shownEvents, std::vector<bool>{false});

    Redirect(request, "code=the-code&state=" + request.at("state"));
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(http.Request(0).method, engine::HttpRequest::Method::Post);
    EXPECT_EQ(http.Request(0).url, std::string(Provider) + "oauth/token");
    EXPECT_EQ(FormValue(0, "grant_type"), "authorization_code");
    EXPECT_EQ(FormValue(0, "code"), "the-code");
    EXPECT_EQ(FormValue(0, "redirect_uri"), request.at("redirect_uri"));
    EXPECT_EQ(FormValue(0, "client_id"), "fourbeat-desktop");
    // The address carries only the challenge; the verifier first appears in the token request.
    // Deriving the challenge again from the verifier proves that both belong to the same sign-in.
    // A missing verifier becomes "" and fails the comparison instead of throwing.
    EXPECT_EQ(fourbeat::PkceChallenge(FormValue(0, "code_verifier").value_or("")),
              request.at("code_challenge"));
    // The redirect alone reports nothing: the result waits for the provider's answer to the token
    // request.
    EXPECT_TRUE(results.empty());

    Answer(0, std::string(R"({"access_token":")") + Token + R"(","token_type":"Bearer","user_id":"7"})");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].error, "");
    EXPECT_TRUE(sdk->IsLoggedIn());
    EXPECT_EQ(sdk->CurrentUserId(), "7");
    EXPECT_EQ(shownEvents, (std::vector<bool>{false, true}));

    struct stat info {};
    ASSERT_EQ(stat((folder / "social_token.json").c_str(), &info), 0);
    // The mask drops the file type bits from st_mode. What is left, 0600, lets the owner read and
    // write and nobody else do anything.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_NE(TokenFileText().find(Token), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "social_token.json.part"));
    // The token, the code and the verifier could each help somebody else to the account, so none
    // may show up in the log.
    for (const std::string& secret :
         {std::string(Token), std::string("the-code"), *FormValue(0, "code_verifier")})
        EXPECT_FALSE(log.Contains(secret)) << secret;

    // A later run holds the sign-in; the graph hears the token.
    sdk = Make();
    // Known from the file alone: no request was sent for it, as the graph request below is only
    // the second in http.sent.
    EXPECT_TRUE(sdk->IsLoggedIn());
    EXPECT_EQ(sdk->CurrentUserId(), "7");
    std::vector<engine::SocialGraphResult> answers;
    sdk->GraphGet("me?fields=id,name,picture{url}",
                  [&answers](const engine::SocialGraphResult& result) { answers.push_back(result); });
    ASSERT_EQ(http.sent.size(), 2u);
    // Only the value is encoded: the commas become %2C and the braces %7B and %7D, while the "?"
    // and the "=" that give the query its form stay.
    EXPECT_EQ(http.Request(1).url, std::string(Provider) + "graph/me?fields=id%2Cname%2Cpicture%7Burl%7D");
    ASSERT_EQ(http.Request(1).headers.size(), 1u);
    // The token travels in the one header and not in the address.
    EXPECT_EQ(http.Request(1).headers[0].second, std::string("Bearer ") + Token);
    Answer(1, R"({"id":"7"})");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].rawResult, R"({"id":"7"})");

    sdk->LogOut();
    EXPECT_FALSE(sdk->IsLoggedIn());
    // If the file stayed, the next run would be signed in again.
    EXPECT_FALSE(std::filesystem::exists(folder / "social_token.json"));
}

TEST_F(OAuthSignInTest, ATokenTheProviderRefusesIsDropped) {
    // The temporary stream is destroyed at the end of this statement, which writes the file out
    // before Make starts an SDK that reads it.
    std::ofstream(folder / "social_token.json") << R"({"access_token":"7.x","user_id":"7"})";
    sdk = Make();
    ASSERT_TRUE(sdk->IsLoggedIn());
    std::vector<engine::SocialGraphResult> answers;
    sdk->GraphGet("me", [&answers](const engine::SocialGraphResult& result) { answers.push_back(result); });
    // A 401 answers the caller with an empty result and also ends the sign-in, in memory and on
    // disk. Otherwise the next run would come back with the refused token.
    Answer(0, R"({"error":{"message":"The access token is not valid."}})", 401);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].rawResult, "");
    EXPECT_FALSE(sdk->IsLoggedIn());
    EXPECT_FALSE(std::filesystem::exists(folder / "social_token.json"));

    // Without a token the graph is not asked.
    sdk->GraphGet("me", [&answers](const engine::SocialGraphResult& result) { answers.push_back(result); });
    // The count stays at one and the answer is already there: the second call fails at once,
    // without a request or a poll.
    EXPECT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(answers.back().error, "not signed in");
}

TEST_F(OAuthSignInTest, RefusedSignInsKeepNoTokenAndShowTheGameAgain) {
    struct Case {
        const char* what;
        const char* redirect;     // {state} is the sign-in's own
        const char* tokenAnswer;  // null: no token request is made
        long tokenStatus;
        const char* error;  // part of the reported error
        bool cancelled;
    };
    // The first two cases end at the redirect, the others at the token answer. "spent code" passes
    // on the provider's own error. The last four come with status 200 and are turned down by the
    // SDK, all with the same text. In the header case the JSON escapes \r\n decode to a real line
    // break, which would start a second header line if the token were sent.
    const Case cases[] = {
        {"refused", "error=access_denied&state={state}", nullptr, 0, "access_denied", true},
        {"no code", "state={state}", nullptr, 0, "no code", false},
        {"spent code", "code=c&state={state}", R"({"error":"invalid_grant"})", 400, "invalid_grant", false},
        {"not bearer", "code=c&state={state}", R"({"access_token":"t","token_type":"mac","user_id":"7"})",
         200, "not a bearer token", false},
        {"no user", "code=c&state={state}", R"({"access_token":"t","token_type":"bearer"})", 200,
         "not a bearer token", false},
        {"a token that breaks its header", "code=c&state={state}",
         R"({"access_token":"t\r\nHost: x","token_type":"bearer","user_id":"7"})", 200, "not a bearer token",
         false},
        {"a user id that leaves the folder", "code=c&state={state}",
         R"({"access_token":"t","token_type":"bearer","user_id":"../7"})", 200, "not a bearer token", false},
    };
    // One SDK instance goes through all the cases, so each also shows that the refusal before it
    // leaves a new sign-in possible. Clearing http.sent makes a case's token request index 0
    // again.
    for (const Case& c : cases) {
        results.clear();
        shownEvents.clear();
        http.sent.clear();
        const auto request = SignIn();
        std::string query = c.redirect;
        // The state is new for each sign-in and can be filled in only after SignIn. The 7 is the
        // length of "{state}".
        if (const auto at = query.find("{state}"); at != std::string::npos)
            query.replace(at, 7, request.at("state"));
        Redirect(request, query);
        if (c.tokenAnswer) {
            ASSERT_EQ(http.sent.size(), 1u) << c.what;
            Answer(0, c.tokenAnswer, c.tokenStatus);
        } else {
            EXPECT_TRUE(http.sent.empty()) << c.what;
        }
        ASSERT_EQ(results.size(), 1u) << c.what;
        EXPECT_NE(results[0].error.find(c.error), std::string::npos) << c.what << ": " << results[0].error;
        EXPECT_EQ(results[0].cancelled, c.cancelled) << c.what;
        EXPECT_FALSE(sdk->IsLoggedIn()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(folder / "social_token.json")) << c.what;
        // Hidden once and shown again once, whichever step refused the sign-in.
        EXPECT_EQ(shownEvents, (std::vector<bool>{false, true})) << c.what;
    }
}

TEST_F(OAuthSignInTest, ARedirectWithoutTheSignInsStateIsRefusedAndItsOwnStillArrives) {
    const auto request = SignIn();
    // A wrong state, none at all, and an error without one. Each gets a 400 and reports nothing,
    // so a stray request can neither finish nor cancel the sign-in. The real redirect then arrives
    // at the same address.
    for (const char* stray : {"code=c&state=forged", "code=c", "error=access_denied"}) {
        Redirect(request, stray, 400);
        EXPECT_TRUE(results.empty()) << stray;
    }
    Redirect(request, "error=access_denied&state=" + request.at("state"));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].cancelled);
}

TEST_F(OAuthSignInTest, NoBrowserEndsTheSignInAndShowsTheGameAgain) {
    browser.noBrowser = true;
    // The result comes within this call, with no redirect. The returned query is not used, as no
    // browser has an address to come back from.
    SignIn();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].noBrowser);
    EXPECT_FALSE(results[0].error.empty());
    EXPECT_EQ(shownEvents, (std::vector<bool>{false, true}));
    // Nothing listens for a redirect any more.
    sdk->Poll();
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(OAuthSignInTest, ASecondSignInReplacesTheFirstWhoseCallbackNeverRuns) {
    const auto first = SignIn();
    const auto second = SignIn();
    ASSERT_EQ(browser.opened.size(), 2u);
    EXPECT_NE(first.at("state"), second.at("state"));
    EXPECT_NE(first.at("code_challenge"), second.at("code_challenge"));
    Redirect(second, "error=access_denied&state=" + second.at("state"));
    // One result and not two: starting the second sign-in drops the first one's callback without
    // calling it, not even as cancelled.
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(OAuthSignInTest, AProviderThatIsNoWebAddressFailsTheStart) {
    // The fixture's constructor has already counted one start, so the count begins again for the
    // failing one.
    initDone = 0;
    sdk = Make("ftp://provider.test/");
    // The callback of Init runs for a failed start too; only IsInitialized tells the two apart.
    EXPECT_EQ(initDone, 1);
    EXPECT_FALSE(sdk->IsInitialized());
    EXPECT_TRUE(log.Contains("SocialProviderUrl"));
    // The result is reported although no browser opens. The game was never hidden, so shownEvents
    // stays empty and needs no "true" to match.
    SignIn();
    EXPECT_TRUE(browser.opened.empty());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].error, "the SDK is not initialised");
    EXPECT_TRUE(shownEvents.empty());
}

}  // namespace
