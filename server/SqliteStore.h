#pragma once
// The default store: one SQLite file in WAL mode with full syncs; every statement is prepared
// with parameters. Writes go to one writer thread that commits every write waiting at the
// time in one transaction (group commit), so a durable write costs one sync per batch; a
// writer may wait for its commit or be called back after it.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/ServerStore.h"

struct sqlite3;

namespace server {

class SqliteStore : public ServerStore {
public:
    // Opens (creating if needed) the database; check IsOpen afterwards.
    explicit SqliteStore(const std::filesystem::path& file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool IsOpen() const;
    // Runs work on the writer inside one transaction (bulk loading): the store's writes it makes
    // are committed together, and only when work returns true.
    bool RunInTransaction(const std::function<bool()>& work);

    std::optional<int64_t> CreateUser(const NewUser& user, const std::string& tokenHash,
                                      int64_t nowMs) override;
    bool AddToken(int64_t userId, const std::string& tokenHash, TokenKind kind, int64_t nowMs,
                  size_t keep) override;
    bool UseToken(int64_t userId, const std::string& tokenHash, int64_t nowMs, int64_t oldestMs) override;
    std::optional<int64_t> FindUserByOpenId(const std::string& openId) override;
    std::optional<Credentials> FindAccount(const std::string& account) override;
    std::vector<UserProfile> FindUsers(const std::vector<int64_t>& userIds) override;
    bool UpdateUser(const UserProfile& profile) override;
    bool ForEachUser(const std::function<void(UserProfile&&)>& visit) override;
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

private:
    class Connection;
    class Query;
    class ReadLease;
    struct WriteJob;
    struct TokenUse {
        int64_t userId = 0;
        int64_t lastUsed = 0;
    };

    // Queues work for the writer thread and calls done once its batch is committed (or has
    // failed), on the writer thread; work that fails must leave nothing behind (one statement
    // does not). On the writer thread itself it runs at once.
    void WriteThen(std::function<bool()> work, WriteDone done);
    // WriteThen, waiting for the outcome.
    bool Write(const std::function<bool()>& work);
    // Write for work of several statements: inside a savepoint, all or nothing.
    bool WriteAll(const std::function<bool()>& work);
    void CheckpointLoop();
    // The writer's connection made ready: the log's mode and limits, the schema.
    bool SetUp();
    // Called by SQLite after each commit of the writer with the pages in the log.
    static int LogGrew(void* store, sqlite3* db, const char* name, int pages);
    // On the writer thread after a batch: wakes the checkpointer as the log grows and starts
    // the log over once it is large.
    void KeepLogSmall();
    // On the writer thread after a failed batch: the log emptied, so that the space it holds
    // goes back to the disk for the next commits.
    void GiveLogSpaceBack();
    static UserProfile ReadProfile(const Query& query);
    void WriteLoop();
    bool Execute(const char* sql);
    // On the writer thread.
    bool WriteScore(const ScoreRecord& score);
    bool WriteToken(int64_t userId, const std::string& tokenHash, TokenKind kind, int64_t nowMs);
    // The last recorded use of the user's token (from memory when it is there, else read and
    // remembered); nullopt when the user holds no such token.
    std::optional<TokenUse> FindTokenUse(int64_t userId, const std::string& tokenHash);
    void RememberTokenUse(const std::string& tokenHash, TokenUse use);
    void ForgetTokenUse(const std::string& tokenHash);

    std::filesystem::path file;
    std::unique_ptr<Connection> writer;  // used on the writer thread only
    // The writer thread's view of the log.
    int logPages = 0;
    int pagesAtCheckpoint = 0;  // the log's pages when the checkpointer was last woken
    std::chrono::steady_clock::time_point logEmptied;
    std::mutex queueMutex;
    std::condition_variable queued;
    std::condition_variable checkpointWake;  // closing, or checkpointWanted
    bool checkpointWanted = false;
    std::deque<WriteJob> jobs;
    bool closing = false;
    std::thread writerThread;
    std::thread checkpointThread;
    // Reads run on connections of their own, so they proceed side by side (WAL).
    std::vector<std::unique_ptr<Connection>> idleReaders;
    std::mutex readerMutex;
    // The recorded uses of tokens checked lately, so that a check costs no read: the store is
    // the only writer of them.
    std::unordered_map<std::string, TokenUse> tokenUses;
    std::shared_mutex tokenMutex;
};

}  // namespace server
