#include "server/TokenBook.h"

#include "server/Secrets.h"

namespace server {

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
    if (!userId) token.clear();
    return userId;
}

std::string TokenBook::Issue(int64_t userId) {
    std::string token = NewToken();
    if (token.empty() || !store.AddToken(userId, HashToken(token), nowMs())) return {};
    return token;
}

}  // namespace server
