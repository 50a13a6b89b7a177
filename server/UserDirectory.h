#pragma once
// The users that ranking rows show, held in memory so that a ranking reads no database: every
// user's name and avatar, and the rest of the profile for the few who have set any of it. The
// store stays the source of truth; this is loaded from it at start and kept in step after
// every durable write. A store that other servers write too is read through instead, each
// profile read kept for a second at most: another server's change shows here that late.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/ServerStore.h"

namespace server {

// One user's profile read from the store, begun and not taken yet.
struct ProfileReadAhead {
    int64_t userId = 0;
    std::unique_ptr<PendingUsers> pending;
};

class UserDirectory {
public:
    // With a shared store lookups read it, and only what was read lately is held.
    explicit UserDirectory(ServerStore* shared = nullptr) : source(shared) {}

    // Reads every user from the store; false when it cannot.
    bool Load(ServerStore& store);
    // Adds or replaces a user.
    void Put(const UserProfile& profile);
    // The user's profile into out; false for an unknown id.
    bool Find(int64_t userId, UserProfile& out) const;
    // A user's profile read begun now, so that its wait overlaps the caller's other work;
    // nothing when no read is needed or none can start.
    ProfileReadAhead ReadAhead(int64_t userId) const;
    // The profiles of those ids that exist, by id; false when the store cannot be read. A read
    // ahead is taken here.
    bool FindAll(const std::vector<int64_t>& userIds, std::unordered_map<int64_t, UserProfile>& out,
                 ProfileReadAhead ahead = {}) const;
    // Calls back with (user id, crown, speed) of every user whose crown or speed is set.
    void ForEachStanding(const std::function<void(int64_t, int64_t, int64_t)>& visit) const;

private:
    struct Entry {
        bool present = false;
        std::string userName;
        std::string avatar;
        std::unique_ptr<UserProfile> more;  // set only when a counter or text is not the default
    };

    struct Recent {
        UserProfile profile;
        std::chrono::steady_clock::time_point read;
    };

    void PutLocked(const UserProfile& profile);
    void Remember(const UserProfile& profile, std::chrono::steady_clock::time_point now) const;

    ServerStore* source = nullptr;
    mutable std::mutex recentMutex;
    mutable std::unordered_map<int64_t, Recent> recent;  // with a shared store, by user id
    mutable std::shared_mutex mutex;
    std::vector<Entry> entries;  // by user id: ids are handed out in order from 1
};

}  // namespace server
