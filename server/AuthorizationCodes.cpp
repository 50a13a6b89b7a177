/*
 * Keeps one-time codes in a map guarded by one mutex, each grant stored under its code's hash.
 * Issue stamps the expiry and clears out dead grants before adding one. Redeem takes a grant out
 * before it looks at the age, so two callers can never both get it.
 */
#include "server/AuthorizationCodes.h"

#include "server/Secrets.h"

namespace server {

AuthorizationCodes::AuthorizationCodes(std::function<int64_t()> clock) : nowMs(std::move(clock)) {}

std::string AuthorizationCodes::Issue(Grant grant) {
    const std::string code = NewToken();
    if (code.empty()) return {};
    const int64_t now = nowMs();
    grant.expiresMs = now + LifeMs;
    std::lock_guard lock(mutex);
    // Done before the size check, so expired codes do not count towards MaxOutstanding.
    DropExpired(now);
    if (grants.size() >= MaxOutstanding) return {};
    grants[HashToken(code)] = std::move(grant);
    return code;
}

std::optional<Grant> AuthorizationCodes::Redeem(const std::string& code) {
    if (code.empty()) return std::nullopt;
    const std::string key = HashToken(code);
    std::lock_guard lock(mutex);
    const auto found = grants.find(key);
    if (found == grants.end()) return std::nullopt;
    Grant grant = std::move(found->second);
    grants.erase(found);
    // A code issued at 1000 ms is dead from 61000 on, that millisecond included.
    if (grant.expiresMs <= nowMs()) return std::nullopt;
    return grant;
}

// The caller must hold the mutex; locking it again here would be undefined behaviour.
void AuthorizationCodes::DropExpired(int64_t now) {
    std::erase_if(grants, [now](const auto& entry) { return entry.second.expiresMs <= now; });
}

}  // namespace server
