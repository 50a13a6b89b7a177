/*
 * Hands out a random code for a grant and gives the grant back once when the code returns. Grants
 * are filed under the code's hash, not the code itself. With a shared store both steps go there;
 * otherwise four containers under one mutex hold the state. Remove keeps grants, byAccount and
 * byAddress in step, while byAge may still list keys that are already gone.
 */
#include "server/AuthorizationCodes.h"

#include <algorithm>

#include "server/Secrets.h"

namespace server {

AuthorizationCodes::AuthorizationCodes(std::function<int64_t()> clock, SharedCodes* store)
    : nowMs(std::move(clock)), shared(store) {}

std::string AuthorizationCodes::Issue(Grant grant, const std::string& address) {
    const std::string code = NewToken();
    if (code.empty()) return {};
    const int64_t now = nowMs();
    grant.expiresMs = now + LifeMs;
    if (shared) {
        const bool issued = shared->IssueCode(HashToken(code), grant, address, now, MaxPerAccount,
                                              MaxPerAddress, MaxOutstanding);
        return issued ? code : std::string();
    }
    std::lock_guard lock(mutex);
    DropExpired(now);
    const auto own = byAccount.find(grant.userId);
    const bool retire = own != byAccount.end() && own->second.size() >= MaxPerAccount;
    const auto fromAddress = byAddress.find(address);
    const bool addressFull = fromAddress != byAddress.end() && fromAddress->second >= MaxPerAddress;
    // An account at its own limit can still get a code when 10,000 are outstanding, because its
    // oldest one leaves first; a full address is refused either way.
    if (addressFull || (grants.size() >= MaxOutstanding && !retire)) return {};
    if (retire) Remove(own->second.front());
    const std::string key = HashToken(code);
    byAge.emplace_back(grant.expiresMs, key);
    byAccount[grant.userId].push_back(key);
    ++byAddress[address];
    grants.emplace(key, Outstanding{std::move(grant), address});
    return code;
}

std::optional<Grant> AuthorizationCodes::Redeem(const std::string& code) {
    if (code.empty()) return std::nullopt;
    const std::string key = HashToken(code);
    if (shared) {
        auto grant = shared->RedeemCode(key);
        if (!grant || grant->expiresMs <= nowMs()) return std::nullopt;
        return grant;
    }
    std::lock_guard lock(mutex);
    const auto found = grants.find(key);
    if (found == grants.end()) return std::nullopt;
    Grant grant = std::move(found->second.grant);
    // Remove still reads userId from the moved-from grant, which works because moving an integer
    // leaves its value in place.
    Remove(key);
    if (grant.expiresMs <= nowMs()) return std::nullopt;
    return grant;
}

// Relies on the one constant lifetime: a code issued at 1,000 expires at 61,000, and the loop
// stops at the first entry that expires later than now.
void AuthorizationCodes::DropExpired(int64_t now) {
    // Entries of codes already redeemed or retired are passed over.
    while (!byAge.empty() && byAge.front().first <= now) {
        Remove(byAge.front().second);
        byAge.pop_front();
    }
}

void AuthorizationCodes::Remove(const std::string& key) {
    const auto found = grants.find(key);
    if (found == grants.end()) return;
    const auto own = byAccount.find(found->second.grant.userId);
    if (own != byAccount.end()) {
        std::erase(own->second, key);
        if (own->second.empty()) byAccount.erase(own);
    }
    const auto fromAddress = byAddress.find(found->second.address);
    if (fromAddress != byAddress.end() && --fromAddress->second == 0) byAddress.erase(fromAddress);
    grants.erase(found);
}

}  // namespace server
