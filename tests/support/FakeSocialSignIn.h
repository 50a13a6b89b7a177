#pragma once
// A social SDK that keeps every sign-in and graph request until the test answers it.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/social/SocialSignIn.h"

class FakeSocialSignIn : public engine::SocialSignIn {
public:
    void Init(InitDone onInitComplete, HideGame onHideGame) override {
        ++inits;
        initialized = startSucceeds;
        hideGame = std::move(onHideGame);
        if (onInitComplete) onInitComplete();
    }
    bool IsInitialized() const override { return initialized; }
    void ActivateApp() override { ++activations; }
    bool IsLoggedIn() const override { return !userId.empty(); }
    std::string CurrentUserId() const override { return userId; }
    void LogInWithReadPermissions(const std::vector<std::string>& asked, LoginDone done) override {
        permissions = asked;
        loginDone = std::move(done);
        ++logIns;
    }
    void GraphGet(const std::string& query, GraphDone done) override {
        graphs.emplace_back(query, std::move(done));
    }
    void LogOut() override {
        userId.clear();
        ++logOuts;
    }
    void Poll() override {}

    // The pending sign-in ends: signed in as id, or refused with the error.
    void SignedIn(const std::string& id) {
        userId = id;
        Take(loginDone)({});
    }
    void Refused(const std::string& error) { Take(loginDone)({.cancelled = false, .error = error}); }
    // The oldest graph request gets this text (empty: the request failed).
    void Graph(const std::string& rawResult) {
        auto [query, done] = std::move(graphs.front());
        graphs.erase(graphs.begin());
        done({.rawResult = rawResult, .error = rawResult.empty() ? "unreachable" : ""});
    }

    bool startSucceeds = true;
    bool initialized = false;
    std::string userId;  // empty: no token held
    int inits = 0;
    int activations = 0;
    int logIns = 0;
    int logOuts = 0;
    std::vector<std::string> permissions;
    HideGame hideGame;
    LoginDone loginDone;
    std::vector<std::pair<std::string, GraphDone>> graphs;

private:
    template <class F>
    static F Take(F& slot) {
        F taken = std::move(slot);
        slot = nullptr;
        return taken;
    }
};
