#pragma once
// The default store: one SQLite file in WAL mode; every statement is prepared with parameters.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/ServerStore.h"

namespace server {

class SqliteStore : public ServerStore {
public:
    // Opens (creating if needed) the database; check IsOpen afterwards.
    explicit SqliteStore(const std::filesystem::path& file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool IsOpen() const;
    // Runs work inside one transaction (bulk loading); committed only when work returns true.
    bool RunInTransaction(const std::function<bool()>& work);

    std::optional<int64_t> CreateUser(const NewUser& user, const std::string& tokenHash) override;
    bool AddToken(int64_t userId, const std::string& tokenHash) override;
    bool HasToken(int64_t userId, const std::string& tokenHash) override;
    std::optional<int64_t> FindUserByOpenId(const std::string& openId) override;
    std::optional<Credentials> FindAccount(const std::string& account) override;
    std::vector<UserProfile> FindUsers(const std::vector<int64_t>& userIds) override;
    bool UpdateUser(const UserProfile& profile) override;
    bool ForEachStanding(const std::function<void(int64_t, int64_t, int64_t)>& visit) override;
    bool SaveScore(const ScoreRecord& score) override;
    bool ForEachScore(const std::function<void(const ScoreRecord&)>& visit) override;
    std::optional<SignRecord> FindSign(int64_t userId) override;
    bool SaveSign(int64_t userId, const SignRecord& sign) override;
    std::optional<LevelRecord> FindLevel(int64_t userId) override;
    bool SaveLevel(int64_t userId, const LevelRecord& level) override;

private:
    class Connection;
    class Query;
    class ReadLease;

    bool Execute(const char* sql);

    std::filesystem::path file;
    std::unique_ptr<Connection> writer;
    std::recursive_mutex mutex;  // guards writer; a transaction holds it across calls
    // Reads run on connections of their own, so they proceed side by side (WAL).
    std::vector<std::unique_ptr<Connection>> idleReaders;
    std::mutex readerMutex;
};

}  // namespace server
