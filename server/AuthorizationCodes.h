#pragma once
// The authorisation codes of the sign-in provider: each is used once, lives a minute, and is
// bound to the client, its redirect address and its code challenge. Held in memory as hashes,
// bounded per account (its oldest code is retired by a new one), per client address and in all.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace server {

struct Grant {
    int64_t userId = 0;
    std::string clientId;
    std::string redirectUri;
    std::string codeChallenge;  // S256
    int64_t expiresMs = 0;      // set by Issue
};

// Where codes live when several servers share them: issued and redeemed there, under the
// same bounds.
class SharedCodes {
public:
    virtual ~SharedCodes() = default;
    // Stores the grant under the code's hash, asked from address; false when a bound refuses it
    // (retiring the account's oldest codes beyond perAccount - 1) or the store failed.
    virtual bool IssueCode(const std::string& codeHash, const Grant& grant, const std::string& address,
                           int64_t nowMs, size_t perAccount, size_t perAddress, size_t outstanding) = 0;
    // Takes the code's grant out, once across all servers; nullopt for an unknown code.
    virtual std::optional<Grant> RedeemCode(const std::string& codeHash) = 0;
};

class AuthorizationCodes {
public:
    static constexpr int64_t LifeMs = 60'000;
    static constexpr size_t MaxOutstanding = 10'000;
    // A client redeems its latest code: older ones of the account are retired past this.
    static constexpr size_t MaxPerAccount = 5;
    // Codes asked from one client address; more are refused until some are used or expire.
    static constexpr size_t MaxPerAddress = 100;

    // With shared set, codes live there instead of in memory.
    explicit AuthorizationCodes(std::function<int64_t()> nowMs, SharedCodes* shared = nullptr);

    // A new code for the grant, asked from the client address; empty when too many are
    // outstanding for the address or in all, or randomness failed.
    std::string Issue(Grant grant, const std::string& address);
    // The grant of a live code. The code is used up by the call, whatever the caller finds.
    std::optional<Grant> Redeem(const std::string& code);

private:
    struct Outstanding {
        Grant grant;
        std::string address;
    };

    // Codes expire in the order they were issued, so the oldest are looked at first.
    void DropExpired(int64_t now);
    void Remove(const std::string& key);

    std::function<int64_t()> nowMs;
    SharedCodes* shared;
    std::mutex mutex;
    std::unordered_map<std::string, Outstanding> grants;              // by the code's hash
    std::deque<std::pair<int64_t, std::string>> byAge;                // expiry and hash, oldest first
    std::unordered_map<int64_t, std::vector<std::string>> byAccount;  // hashes, oldest first
    std::unordered_map<std::string, size_t> byAddress;                // outstanding codes
};

}  // namespace server
