/*
 * Makes and checks two kinds of token, with the store seeing only their hashes. Each issuing
 * method returns a token only once the store has accepted its hash, so no caller holds one that
 * was not recorded. Checks go through UseToken with the current time and the oldest last use still
 * accepted. Profile tokens are hashed differently from write tokens, which keeps the two apart.
 */
#include "server/TokenBook.h"

#include "server/Secrets.h"
#include "server/Validation.h"

namespace server {

namespace {

// The prefix gives a profile token another hash than Belongs computes for the same text, so it
// does not match there.
std::string ProfileTokenHash(const std::string& token) {
    return HashToken("profile:" + token);
}

}  // namespace

// The store is held by reference and must outlive this object. Days become milliseconds: 30 days
// are 2,592,000,000, more than 32 bits hold.
TokenBook::TokenBook(ServerStore& s, std::function<int64_t()> clock, int64_t expiryDays)
    : store(s), nowMs(std::move(clock)), expiryMs(expiryDays * 86'400'000) {}

bool TokenBook::Belongs(int64_t userId, const std::string& token) {
    if (token.empty()) return false;
    const int64_t now = nowMs();
    return store.UseToken(userId, HashToken(token), now, now - expiryMs);
}

std::optional<int64_t> TokenBook::CreateUser(const NewUser& user, std::string& token) {
    token = NewToken();
    if (token.empty()) return std::nullopt;
    const auto userId = store.CreateUser(user, HashToken(token), nowMs());
    // Cleared so that the caller cannot hand out a token the store does not know.
    if (!userId) token.clear();
    return userId;
}

std::string TokenBook::Issue(int64_t userId) {
    std::string token = NewToken();
    if (token.empty() || !store.AddToken(userId, HashToken(token), TokenKind::Write, nowMs(), KeptPerKind))
        return {};
    return token;
}

std::string TokenBook::IssueProfileToken(int64_t userId) {
    const std::string secret = NewToken();
    if (secret.empty()) return {};
    // The user id is part of the hashed text, so a token with its id altered no longer matches.
    std::string token = std::to_string(userId) + "." + secret;
    if (!store.AddToken(userId, ProfileTokenHash(token), TokenKind::Profile, nowMs(), KeptPerKind)) return {};
    return token;
}

std::optional<int64_t> TokenBook::ProfileTokenUser(const std::string& token) {
    const size_t dot = token.find('.');
    // Exactly 64 characters must follow the first dot; other texts are turned down without asking
    // the store.
    if (dot == std::string::npos || token.size() - dot - 1 != 64) return std::nullopt;
    const auto userId = ParseUserId(std::string_view(token).substr(0, dot));
    if (!userId) return std::nullopt;
    const int64_t now = nowMs();
    if (!store.UseToken(*userId, ProfileTokenHash(token), now, now - expiryMs)) return std::nullopt;
    return userId;
}

}  // namespace server
