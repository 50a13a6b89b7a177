#pragma once
// The authorisation codes of the sign-in provider: each is used once, lives a minute, and is
// bound to the client, its redirect address and its code challenge. Held in memory as hashes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace server {

struct Grant {
    int64_t userId = 0;
    std::string clientId;
    std::string redirectUri;
    std::string codeChallenge;  // S256
    int64_t expiresMs = 0;      // set by Issue
};

class AuthorizationCodes {
public:
    static constexpr int64_t LifeMs = 60'000;
    static constexpr size_t MaxOutstanding = 10'000;

    explicit AuthorizationCodes(std::function<int64_t()> nowMs);

    // A new code for the grant; empty when too many are outstanding or randomness failed.
    std::string Issue(Grant grant);
    // The grant of a live code. The code is used up by the call, whatever the caller finds.
    std::optional<Grant> Redeem(const std::string& code);

private:
    void DropExpired(int64_t now);

    std::function<int64_t()> nowMs;
    std::mutex mutex;
    std::unordered_map<std::string, Grant> grants;  // by the code's hash
};

}  // namespace server
