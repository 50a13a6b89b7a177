#pragma once
// The store several servers share: one PostgreSQL database, reached through libpq with
// parameterised statements only. The schema is created and migrated at start under an
// advisory lock, so servers starting together take turns. Writes go to one writer connection
// that commits every write waiting at the time in one transaction (group commit); reads use a
// bounded pool of connections of their own. A lost connection makes the store unavailable
// until a probe, retried with growing pauses, reaches the database again.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/AuthorizationCodes.h"
#include "server/OrderStatisticIndex.h"
#include "server/Rankings.h"
#include "server/ServerStore.h"

namespace server {

// A user's best on a song as stored, with the total over all songs it makes.
struct StoredBest {
    RankKey song;
    RankKey total;
};

class PostgresStore : public ServerStore, public SharedCodes {
public:
    static constexpr int SchemaVersion = 2;
    // Reader connections per server: three servers stay well inside PostgreSQL's default
    // 100 connections.
    static constexpr size_t Readers = 16;

    // Connects and brings the schema up to date; check IsOpen afterwards.
    explicit PostgresStore(std::string conninfo);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    bool IsOpen() const;
    bool Available() const override;

    std::optional<int64_t> CreateUser(const NewUser& user, const std::string& tokenHash,
                                      int64_t nowMs) override;
    bool AddToken(int64_t userId, const std::string& tokenHash, TokenKind kind, int64_t nowMs,
                  size_t keep) override;
    bool UseToken(int64_t userId, const std::string& tokenHash, int64_t nowMs, int64_t oldestMs) override;
    std::optional<int64_t> FindUserByOpenId(const std::string& openId) override;
    std::optional<Credentials> FindAccount(const std::string& account) override;
    std::vector<UserProfile> FindUsers(const std::vector<int64_t>& userIds) override;
    std::unique_ptr<PendingUsers> StartFindUsers(const std::vector<int64_t>& userIds) override;
    bool UpdateUser(const UserProfile& profile) override;
    bool ForEachUser(const std::function<void(UserProfile&&)>& visit) override;
    // The score's seq is ignored: the database numbers bests in one order for all servers.
    bool SaveScore(const ScoreRecord& score) override;
    void SaveScoreThen(const ScoreRecord& score, WriteDone done) override;
    bool ForEachScore(const std::function<void(const ScoreRecord&)>& visit) override;
    bool SaveReplay(int64_t userId, const std::string& songId, int64_t point,
                    const std::string& replay) override;
    std::optional<std::string> FindReplay(int64_t userId, const std::string& songId) override;
    std::optional<SignRecord> FindSign(int64_t userId) override;
    bool SaveSign(int64_t userId, const SignRecord& sign) override;
    std::optional<LevelRecord> FindLevel(int64_t userId) override;
    bool SaveLevel(int64_t userId, const LevelRecord& level) override;

    bool IssueCode(const std::string& codeHash, const Grant& grant, const std::string& address, int64_t nowMs,
                   size_t perAccount, size_t perAddress, size_t outstanding) override;
    std::optional<Grant> RedeemCode(const std::string& codeHash) override;

    // Ranks straight from the tables, for when no cache holds the board. Each is nullopt when
    // the database cannot be read.
    // The stored best of each (user, song) of records and the user's total, in that order.
    std::optional<std::vector<StoredBest>> Bests(const std::vector<ScoreRecord>& records);
    std::optional<BoardPage> Page(const BoardName& board, std::optional<int64_t> userId, size_t skip,
                                  size_t limit);
    // Calls back with every key of the board, in no particular order, a chunk at a time.
    bool ForEachKey(const BoardName& board, const std::function<void(const std::vector<RankKey>&)>& visit);

private:
    class Connection;
    class ReadLease;
    class PendingProfiles;
    struct WriteJob {
        std::function<bool(Connection&)> work;  // empty for a score
        std::optional<ScoreRecord> score;
        WriteDone done;
    };

    void Migrate(Connection& connection);
    void WriteThen(std::function<bool(Connection&)> work, WriteDone done);
    bool Write(const std::function<bool(Connection&)>& work);
    void WriteLoop();
    void CommitBatch(std::deque<WriteJob>& batch);
    // Marks the store unavailable and wakes the prober.
    void Lost();
    struct TokenSeen {
        int64_t userId = 0;
        int64_t lastUsed = 0;
        int64_t checkedMs = 0;  // when it was read from the database
    };
    void RememberToken(const std::string& tokenHash, TokenSeen seen);
    void ProbeLoop();

    const std::string conninfo;
    std::atomic<bool> open{false};
    std::atomic<bool> available{false};
    std::unique_ptr<Connection> writer;  // used on the writer thread only
    std::mutex queueMutex;
    std::condition_variable queued;
    std::condition_variable probeSignal;
    std::deque<WriteJob> jobs;
    bool closing = false;
    std::thread writerThread;
    std::thread probeThread;
    std::vector<std::unique_ptr<Connection>> idleReaders;
    size_t readersOut = 0;
    std::mutex readerMutex;
    std::condition_variable readerFree;
    std::unordered_map<std::string, TokenSeen> tokensSeen;
    std::shared_mutex tokenMutex;
};

}  // namespace server
