// The loopback listener: only its redirect path with the sign-in's state ends it; other
// requests are refused and it listens on.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "engine/social/LoopbackRedirect.h"

namespace {

// The port is the system's choice at run time, so the test reads it back from RedirectUri before
// it can play the browser. It then walks one sign-in through: a foreign request, the real
// redirect, and requests after the listener has ended.
TEST(LoopbackRedirect, HandsOverTheDecodedQueryOfItsPathOnly) {
    engine::LoopbackRedirect redirect;
    ASSERT_TRUE(redirect.Start("/callback", "s 1"));
    const std::string uri = redirect.RedirectUri();
    ASSERT_TRUE(uri.starts_with("http://127.0.0.1:")) << uri;
    ASSERT_TRUE(uri.ends_with("/callback")) << uri;
    const int port = std::stoi(uri.substr(17));
    httplib::Client browser("127.0.0.1", port);

    // Browsers ask for an icon on their own. That request gets a 404 and must not use up the
    // listener, or the redirect below would find nobody.
    const auto favicon = browser.Get("/favicon.ico");
    ASSERT_TRUE(favicon);
    EXPECT_EQ(favicon->status, 404);
    EXPECT_FALSE(redirect.Take());

    // Four decoding rules in one query: %2B becomes a real plus and not a blank, %20 a blank, a
    // name without "=" maps to an empty value, and of two "code" entries the first is kept.
    const auto page = browser.Get("/callback?code=a%2Bb&state=s%201&empty&code=second");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("return to the game"), std::string::npos);
    // Kept before the page was sent.
    const auto query = redirect.Take();
    ASSERT_TRUE(query);
    EXPECT_EQ(query->at("code"), "a+b");
    EXPECT_EQ(query->at("state"), "s 1");
    EXPECT_EQ(query->at("empty"), "");
    EXPECT_FALSE(redirect.Take());  // once

    // It listens no more.
    EXPECT_FALSE(browser.Get("/callback?code=again&state=s%201"));
    // Stop has to work on a listener that its redirect has already ended.
    redirect.Stop();
    EXPECT_FALSE(browser.Get("/callback?code=again"));
}

TEST(LoopbackRedirect, AConnectionThatSendsNothingHoldsUpNoOther) {
    engine::LoopbackRedirect redirect;
    ASSERT_TRUE(redirect.Start("/callback", "s 1"));
    const int port = std::stoi(redirect.RedirectUri().substr(17));
    // A browser's speculative connection: open, silent, for the whole test.
    const int idle = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    ASSERT_EQ(connect(idle, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    httplib::Client browser("127.0.0.1", port);
    browser.set_read_timeout(3);  // shorter than a silent connection is waited for
    const auto page = browser.Get("/callback?code=c&state=s%201");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_TRUE(redirect.Take());
    // Closed only now, so that the silent connection was open while the page was asked for and
    // served.
    close(idle);
}

TEST(LoopbackRedirect, AFloodOfSilentConnectionsAndStrayRedirectsDoNotShutTheBrowserOut) {
    engine::LoopbackRedirect redirect;
    ASSERT_TRUE(redirect.Start("/callback", "mine"));
    const int port = std::stoi(redirect.RedirectUri().substr(17));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    std::vector<int> idle;
    // The 200 connections stand open before the browser's first request, which has to be answered
    // in spite of them.
    for (int i = 0; i < 200; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        idle.push_back(fd);
    }
    httplib::Client browser("127.0.0.1", port);
    browser.set_read_timeout(3);  // shorter than a silent connection is waited for
    // The right path without a state gets a 400, not a 404. Nothing is kept, and the listener goes
    // on to the redirect with "mine".
    const auto stray = browser.Get("/callback?code=x");
    ASSERT_TRUE(stray);
    EXPECT_EQ(stray->status, 400);
    EXPECT_FALSE(redirect.Take());
    const auto page = browser.Get("/callback?code=c&state=mine");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    const auto query = redirect.Take();
    ASSERT_TRUE(query);
    EXPECT_EQ(query->at("code"), "c");
    for (int fd : idle) close(fd);
}

TEST(LoopbackRedirect, StopEndsAListenerNobodyCalled) {
    engine::LoopbackRedirect redirect;
    ASSERT_TRUE(redirect.Start("/callback", "s 1"));
    const int port = std::stoi(redirect.RedirectUri().substr(17));
    // With no request ever made, Stop itself has to end the waiting. The client's result is empty
    // afterwards because no connection comes about.
    redirect.Stop();
    httplib::Client browser("127.0.0.1", port);
    EXPECT_FALSE(browser.Get("/callback"));
}

TEST(LoopbackRedirect, QueriesReadPlusAsABlankAndKeepBrokenEscapes) {
    // Traced: "x+y" gives "x y"; "%zz" has no hex digits and "%4" only one, so both stay as
    // written; "=d" has no name and is dropped; "%41" gives "A".
    const auto query = engine::ParseQuery("a=x+y&b=%zz&c=%4&=d&e=%41");
    EXPECT_EQ(query, (engine::LoopbackRedirect::Query{{"a", "x y"}, {"b", "%zz"}, {"c", "%4"}, {"e", "A"}}));
}

}  // namespace
