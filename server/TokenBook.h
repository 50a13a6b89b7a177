#pragma once
// The tokens that sign writes: handed out with every account reply, kept as hashes, and
// expired after a number of days without use. A user holds a bounded number of each kind: a
// new token retires the oldest beyond it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/ServerStore.h"

namespace server {

class TokenBook {
public:
    // Tokens of one kind a user holds at most.
    static constexpr size_t KeptPerKind = 10;

    TokenBook(ServerStore& store, std::function<int64_t()> nowMs, int64_t expiryDays);

    // True when token is one the user was given and has used within the expiry (an empty
    // token never is); the use keeps it alive.
    bool Belongs(int64_t userId, const std::string& token);
    // A new account with its first token; the token is empty when either failed.
    std::optional<int64_t> CreateUser(const NewUser& user, std::string& token);
    // A further token for the user; empty on failure.
    std::string Issue(int64_t userId);
    // A token that only reads the user's profile through the graph: "{userId}.{secret}". It is
    // kept as the hash of a text of its own, so it never signs a write. Empty on failure.
    std::string IssueProfileToken(int64_t userId);
    // The user of a live profile token (the use keeps it alive); nullopt for any other text.
    std::optional<int64_t> ProfileTokenUser(const std::string& token);

private:
    ServerStore& store;
    std::function<int64_t()> nowMs;
    int64_t expiryMs;
};

}  // namespace server
