#pragma once
// Everything the server keeps, behind one interface so that the storage engine can change.
// Methods return false / nothing on a storage failure; callers answer with an error and keep
// their in-memory state unchanged. A write that returns true is durable.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace server {

// How a new account is reached again later; exactly the fields that apply are set.
struct NewUser {
    std::string userName;
    std::string imei;          // device account
    std::string openId;        // third-party login
    std::string account;       // registered account
    std::string passwordHash;  // registered account: salted hash, never the password
    std::string avatar;
};

// The fields of a user that rows show and that the profile update changes.
struct UserProfile {
    int64_t userId = 0;
    std::string userName;
    std::string avatar;
    int64_t coin = 0;
    int64_t diamond = 0;
    int64_t star = 0;
    int64_t crown = 0;
    int64_t speed = 0;
    int64_t isVip = 0;
    int64_t level = 0;
    int64_t physicalPower = 0;
    std::string unlockMusic;
    std::string unlockBall;
    std::string userData;
};

struct ScoreRecord {
    int64_t userId = 0;
    std::string songId;
    int64_t point = 0;
    uint64_t seq = 0;  // when this best was reached, in server order
};

// The user's daily check-in history; times are Unix milliseconds.
struct SignRecord {
    int64_t lastReward = 0;
    std::optional<int64_t> lastTime;
    std::optional<int64_t> lastTimeBefore;
};

struct LevelRecord {
    int64_t getStart = 0;
    int64_t getLevel = 0;
};

// What a token may do: sign the user's writes, or only read the profile through the graph.
enum class TokenKind { Write = 0, Profile = 1 };

struct Credentials {
    int64_t userId = 0;
    std::string passwordHash;
};

// Called once with a write's outcome: true when it is durable.
using WriteDone = std::function<void(bool durable)>;

// Profiles asked for at once and taken later, so that the asker can wait on something else
// meanwhile.
class PendingUsers {
public:
    virtual ~PendingUsers() = default;
    // The profiles of those ids that exist, in no particular order; call once.
    virtual std::vector<UserProfile> Take() = 0;
};

class ServerStore {
public:
    virtual ~ServerStore() = default;

    // False while the storage cannot be reached: requests are refused rather than failed midway.
    virtual bool Available() const { return true; }

    // Creates the user together with its first token (stored as a hash, used at nowMs);
    // nullopt on failure.
    virtual std::optional<int64_t> CreateUser(const NewUser& user, const std::string& tokenHash,
                                              int64_t nowMs) = 0;
    // A further token of the kind (stored as a hash, used at nowMs); of the user's tokens of that
    // kind only the newest keep stay, the older ones are retired with it.
    virtual bool AddToken(int64_t userId, const std::string& tokenHash, TokenKind kind, int64_t nowMs,
                          size_t keep) = 0;
    // True when the user holds the token and used it at oldestMs or later; a true use is
    // recorded now and then (a write queued ahead of the caller's next one, not waited for).
    virtual bool UseToken(int64_t userId, const std::string& tokenHash, int64_t nowMs, int64_t oldestMs) = 0;
    virtual std::optional<int64_t> FindUserByOpenId(const std::string& openId) = 0;
    virtual std::optional<Credentials> FindAccount(const std::string& account) = 0;
    // The profiles of those ids that exist, in no particular order.
    virtual std::vector<UserProfile> FindUsers(const std::vector<int64_t>& userIds) = 0;
    // FindUsers begun now; nullptr when this store cannot read ahead (then call FindUsers).
    virtual std::unique_ptr<PendingUsers> StartFindUsers(const std::vector<int64_t>&) { return nullptr; }
    virtual bool UpdateUser(const UserProfile& profile) = 0;
    // Calls back with the profile of every user, in id order.
    virtual bool ForEachUser(const std::function<void(UserProfile&&)>& visit) = 0;

    // Stores the user's best for the song, replacing a lower one (an equal or higher stays).
    virtual bool SaveScore(const ScoreRecord& score) = 0;
    // SaveScore without waiting: done is called once the score is durable or has failed, on
    // whichever thread learns it (keep it short, the store's writer may be running it).
    virtual void SaveScoreThen(const ScoreRecord& score, WriteDone done) = 0;
    virtual bool ForEachScore(const std::function<void(const ScoreRecord&)>& visit) = 0;
    // Keeps the replay that earned the user's point on the song, replacing one of a lower point.
    virtual bool SaveReplay(int64_t userId, const std::string& songId, int64_t point,
                            const std::string& replay) = 0;
    // The replay kept with the user's best on the song, if any.
    virtual std::optional<std::string> FindReplay(int64_t userId, const std::string& songId) = 0;

    virtual std::optional<SignRecord> FindSign(int64_t userId) = 0;
    virtual bool SaveSign(int64_t userId, const SignRecord& sign) = 0;
    virtual std::optional<LevelRecord> FindLevel(int64_t userId) = 0;
    virtual bool SaveLevel(int64_t userId, const LevelRecord& level) = 0;
};

}  // namespace server
