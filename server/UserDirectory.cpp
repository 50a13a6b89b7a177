/*
 * Answers profile lookups in one of two ways, fixed at construction. Without a shared store, Load
 * and Put fill a table indexed by user id, guarded by mutex, and lookups read only that. With one,
 * the table stays empty: lookups go through recent, guarded by recentMutex, and ask the store for
 * what is absent or too old. ReadAhead starts such a read early and FindAll collects it.
 */
#include "server/UserDirectory.h"

#include <algorithm>
#include <mutex>

namespace server {

namespace {

// Decides whether PutLocked keeps the rest of a profile. A field added to UserProfile must be
// tested here too, or its value is lost for users who have set nothing else.
bool HasOnlyDefaults(const UserProfile& p) {
    return p.coin == 0 && p.diamond == 0 && p.star == 0 && p.crown == 0 && p.speed == 0 && p.isVip == 0 &&
           p.level == 0 && p.physicalPower == 0 && p.unlockMusic.empty() && p.unlockBall.empty() &&
           p.userData.empty();
}

// Ids far beyond the users there are would make the table huge; such users are not expected
// (ids come from the store's counter) and are left out.
constexpr int64_t MaxUserId = 1'000'000'000;

// With a shared store: how long a profile read is used, and how many are held.
constexpr std::chrono::seconds RecentFor{1};
constexpr size_t RecentHeld = 65'536;

}  // namespace

bool UserDirectory::Load(ServerStore& store) {
    if (source) return true;
    std::unique_lock lock(mutex);
    entries.clear();
    // The lock is held for the whole read, hence PutLocked and not Put, which would lock again.
    return store.ForEachUser([this](UserProfile&& profile) { PutLocked(profile); });
}

void UserDirectory::Put(const UserProfile& profile) {
    if (source) return Remember(profile, std::chrono::steady_clock::now());
    std::unique_lock lock(mutex);
    PutLocked(profile);
}

bool UserDirectory::Find(int64_t userId, UserProfile& out) const {
    if (source) {
        std::unordered_map<int64_t, UserProfile> found;
        // With a shared store, false means either an unknown user or a store that could not be
        // read.
        if (!FindAll({userId}, found) || found.empty()) return false;
        out = std::move(found.begin()->second);
        return true;
    }
    std::shared_lock lock(mutex);
    if (userId <= 0 || userId >= static_cast<int64_t>(entries.size())) return false;
    const Entry& entry = entries[static_cast<size_t>(userId)];
    if (!entry.present) return false;
    // The name and avatar are filled in after this copy, because PutLocked blanks them in more.
    out = entry.more ? *entry.more : UserProfile{};
    out.userId = userId;
    out.userName = entry.userName;
    out.avatar = entry.avatar;
    return true;
}

ProfileReadAhead UserDirectory::ReadAhead(int64_t userId) const {
    if (!source) return {};
    {
        std::lock_guard lock(recentMutex);
        const auto it = recent.find(userId);
        if (it != recent.end() && std::chrono::steady_clock::now() - it->second.read < RecentFor) return {};
    }
    // Started after the lock is released, so other lookups do not wait for it.
    return ProfileReadAhead{userId, source->StartFindUsers({userId})};
}

bool UserDirectory::FindAll(const std::vector<int64_t>& userIds,
                            std::unordered_map<int64_t, UserProfile>& out, ProfileReadAhead ahead) const {
    out.clear();
    if (source) {
        const auto now = std::chrono::steady_clock::now();
        if (ahead.pending) {
            // A profile read ahead lands in out even when userIds does not name it.
            for (UserProfile& profile : ahead.pending->Take()) {
                Remember(profile, now);
                out.emplace(profile.userId, std::move(profile));
            }
        }
        std::vector<int64_t> missing;
        {
            std::lock_guard lock(recentMutex);
            for (const int64_t userId : userIds) {
                // An id that was read ahead but is not in out has no user, so it is not asked for
                // a second time.
                if (out.contains(userId) || (ahead.pending && userId == ahead.userId)) continue;
                const auto it = recent.find(userId);
                if (it != recent.end() && now - it->second.read < RecentFor) {
                    out.emplace(userId, it->second.profile);
                } else {
                    missing.push_back(userId);
                }
            }
        }
        // When recent answered everything no read took place, and the store's state does not
        // matter.
        if (missing.empty()) return !ahead.pending || source->Available();
        for (UserProfile& profile : source->FindUsers(missing)) {
            // Stamped with the time from before this read, so the wait for the store counts
            // towards the profile's one second.
            Remember(profile, now);
            out.emplace(profile.userId, std::move(profile));
        }
        return source->Available();
    }
    UserProfile profile;
    for (const int64_t userId : userIds) {
        // Each Find locks on its own, so a Put may fall between two of the rows.
        if (Find(userId, profile)) out.emplace(userId, profile);
    }
    return true;
}

void UserDirectory::Remember(const UserProfile& profile, std::chrono::steady_clock::time_point now) const {
    std::lock_guard lock(recentMutex);
    // At the limit some entry makes room, whichever the map lists first, not the oldest. Replacing
    // a held user evicts nothing.
    if (recent.size() >= RecentHeld && !recent.contains(profile.userId)) recent.erase(recent.begin());
    recent[profile.userId] = Recent{profile, now};
}

// The shared lock is held while visit runs, so visit must not call Put or Load. With a shared
// store the table is empty and visit is not called.
void UserDirectory::ForEachStanding(const std::function<void(int64_t, int64_t, int64_t)>& visit) const {
    std::shared_lock lock(mutex);
    for (size_t id = 0; id < entries.size(); ++id) {
        const auto& more = entries[id].more;
        if (more && (more->crown > 0 || more->speed > 0))
            visit(static_cast<int64_t>(id), more->crown, more->speed);
    }
}

void UserDirectory::PutLocked(const UserProfile& profile) {
    if (profile.userId <= 0 || profile.userId > MaxUserId) return;
    const auto index = static_cast<size_t>(profile.userId);
    // Grows by at least half, so that ids arriving in order do not move the table each time: with
    // 1000 entries, id 1000 makes it 1500.
    if (index >= entries.size()) entries.resize(std::max(index + 1, entries.size() + entries.size() / 2));
    Entry& entry = entries[index];
    entry.present = true;
    entry.userName = profile.userName;
    entry.avatar = profile.avatar;
    // Dropped first, so that a profile back at its defaults does not keep its old values.
    entry.more.reset();
    if (!HasOnlyDefaults(profile)) {
        entry.more = std::make_unique<UserProfile>(profile);
        entry.more->userName.clear();
        entry.more->avatar.clear();
    }
}

}  // namespace server
