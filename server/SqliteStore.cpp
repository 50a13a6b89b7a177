#include "server/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <future>
#include <map>
#include <nlohmann/json.hpp>

#include "server/ServerLog.h"

namespace server {

namespace {

const char* const Schema = R"sql(
CREATE TABLE IF NOT EXISTS users(
  user_id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_name TEXT NOT NULL,
  imei TEXT NOT NULL DEFAULT '',
  openid TEXT UNIQUE,
  account TEXT UNIQUE,
  password_hash TEXT NOT NULL DEFAULT '',
  avatar TEXT NOT NULL DEFAULT '',
  coin INTEGER NOT NULL DEFAULT 0,
  diamond INTEGER NOT NULL DEFAULT 0,
  star INTEGER NOT NULL DEFAULT 0,
  crown INTEGER NOT NULL DEFAULT 0,
  speed INTEGER NOT NULL DEFAULT 0,
  is_vip INTEGER NOT NULL DEFAULT 0,
  level INTEGER NOT NULL DEFAULT 0,
  physicalpower INTEGER NOT NULL DEFAULT 0,
  unlockmusic TEXT NOT NULL DEFAULT '',
  unlockball TEXT NOT NULL DEFAULT '',
  user_data TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS tokens(
  token_hash TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL,
  last_used INTEGER NOT NULL DEFAULT 0,
  kind INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS scores(
  user_id INTEGER NOT NULL,
  song_id TEXT NOT NULL,
  point INTEGER NOT NULL,
  seq INTEGER NOT NULL,
  PRIMARY KEY(user_id, song_id)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS replays(
  user_id INTEGER NOT NULL,
  song_id TEXT NOT NULL,
  point INTEGER NOT NULL,
  replay TEXT NOT NULL,
  PRIMARY KEY(user_id, song_id)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS signs(
  user_id INTEGER PRIMARY KEY,
  last_reward INTEGER NOT NULL,
  last_time INTEGER,
  last_time_before INTEGER);
CREATE TABLE IF NOT EXISTS levels(
  user_id INTEGER PRIMARY KEY,
  get_start INTEGER NOT NULL,
  get_level INTEGER NOT NULL);
)sql";

// Columns that databases made by earlier versions lack, added on opening them.
struct AddedColumn {
    const char* name;
    const char* sql;
};
const AddedColumn TokenColumns[] = {
    // 0, "not known": the token's next use counts as its last.
    {"last_used", "ALTER TABLE tokens ADD COLUMN last_used INTEGER NOT NULL DEFAULT 0"},
    // Earlier tokens count as write tokens, profile ones among them.
    {"kind", "ALTER TABLE tokens ADD COLUMN kind INTEGER NOT NULL DEFAULT 0"},
};
// After the columns: it needs the kind.
const char* const TokenIndex = "CREATE INDEX IF NOT EXISTS tokens_of_user ON tokens(user_id, kind)";

// The write-ahead log is copied back into the database beside the writer once a second, and
// whenever it has grown by CheckpointStep pages since. Such a copy never reaches the end of a
// log that a busy writer keeps adding to, and only a finished copy lets the log start over, so
// once the log holds RestartPages the writer itself, between two batches, finishes the copy
// and starts the log over: the log stays near that size under any load.
constexpr std::chrono::milliseconds CheckpointPause{1000};
constexpr int CheckpointStep = 1024;
constexpr int RestartPages = 4096;
// What the log file is cut back to when it starts over (16 MB: RestartPages of 4 KB).
const char* const LogSizeLimit = "PRAGMA journal_size_limit=16777216";
// After a failed commit (a full disk among the causes) the log is emptied to give its space
// back, at most this often.
constexpr std::chrono::milliseconds EmptyLogPause{1000};

// A token's use is written at most this often.
constexpr int64_t TokenUseStepMs = 3'600'000;
// How many tokens' uses are kept in memory; beyond it one is dropped for each new one.
constexpr size_t RememberedTokenUses = 65'536;

// ReadProfile reads these by position, 0 for user_id to 13 for user_data, so a change of order or
// a new column must be made in both places.
const char* const ProfileColumns =
    "user_id, user_name, avatar, coin, diamond, star, crown, speed, is_vip, level, physicalpower, "
    "unlockmusic, unlockball, user_data";

}  // namespace

// One SQLite connection with the statements prepared on it.
class SqliteStore::Connection {
public:
    Connection(const std::filesystem::path& file, bool readOnly) {
        const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                          SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            LogLine("fourbeat-server: cannot open the database " + file.string() + ": " +
                    (db ? Fault() : std::string("out of memory")));
            sqlite3_close(db);
            db = nullptr;
            return;
        }
        sqlite3_busy_timeout(db, 5000);
    }
    ~Connection() {
        for (auto& [sql, stmt] : statements) sqlite3_finalize(stmt);
        if (db) sqlite3_close(db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool IsOpen() const { return db != nullptr; }
    bool Execute(const char* sql) {
        if (!db) return false;
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        LogLine("fourbeat-server: database error: " + Fault());
        return false;
    }
    // SQLite's message, with the system's own when a system call failed: "disk I/O error"
    // alone does not say that the disk is full.
    std::string Fault() const {
        std::string fault = sqlite3_errmsg(db);
        const int systemError = sqlite3_system_errno(db);
        if (systemError != 0) fault = std::strerror(systemError) + (" (" + fault + ")");
        return fault;
    }
    // Calls pages(count) after each commit with the number of pages the log holds.
    void WatchLog(int (*pages)(void*, sqlite3*, const char*, int), void* context) {
        sqlite3_wal_hook(db, pages, context);
    }
    // A checkpoint ("PRAGMA wal_checkpoint(MODE)", which also opens the log on a connection
    // that has not read yet); false when it could not be finished.
    bool Checkpoint(const char* pragma) {
        sqlite3_stmt* stmt = Prepared(pragma);
        if (stmt == nullptr) return false;
        const bool finished = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 0;
        sqlite3_reset(stmt);
        return finished;
    }
    sqlite3_stmt* Prepared(const char* sql) {
        if (!db) return nullptr;
        const auto it = statements.find(sql);
        if (it != statements.end()) return it->second;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            ReportError("prepare");
            return nullptr;
        }
        statements.emplace(sql, stmt);
        return stmt;
    }
    void ReportError(const char* what) {
        LogLine(std::string("fourbeat-server: database ") + what + " failed: " + Fault());
    }
    int64_t LastInsertId() const { return sqlite3_last_insert_rowid(db); }

private:
    sqlite3* db = nullptr;
    std::map<const char*, sqlite3_stmt*> statements;
};

// One use of a prepared statement: binds in order, steps, and resets it when done.
class SqliteStore::Query {
public:
    // With a null connection or a failed prepare the query does nothing: binds are skipped,
    // NextRow and Run return false and Failed returns true. Callers can chain calls without
    // checking first. Two live queries with the same text on one connection would share a
    // statement.
    Query(Connection* owner, const char* sql)
        : connection(owner), stmt(owner ? owner->Prepared(sql) : nullptr) {}
    ~Query() {
        if (stmt == nullptr) return;
        // The reset ends the read, which would otherwise hold an old snapshot and keep the
        // checkpoint from finishing. Clearing keeps this call's values out of the next use.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& Bind(int64_t value) {
        // SQLite numbers parameters from 1, so next is raised before use; the order of the Bind
        // calls must follow the question marks in the text.
        if (stmt) sqlite3_bind_int64(stmt, ++next, value);
        return *this;
    }
    Query& Bind(const std::string& value) {
        if (stmt)
            sqlite3_bind_text(stmt, ++next, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Query& Bind(const std::optional<int64_t>& value) {
        if (!stmt) return *this;
        if (value) return Bind(*value);
        sqlite3_bind_null(stmt, ++next);
        return *this;
    }
    // Bind a text value, or NULL when it is empty (for the UNIQUE columns).
    Query& BindOrNull(const std::string& value) {
        if (!stmt) return *this;
        if (!value.empty()) return Bind(value);
        sqlite3_bind_null(stmt, ++next);
        return *this;
    }
    // True while a row is available; errors are reported and end the loop.
    bool NextRow() {
        // False means either the end of the rows or an error; a caller that must tell a full
        // result from a cut one asks Failed afterwards.
        if (!stmt) return false;
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) {
            failed = true;
            connection->ReportError("query");
        }
        return false;
    }
    // Runs a statement that returns no rows.
    bool Run() {
        if (!stmt) return false;
        if (sqlite3_step(stmt) == SQLITE_DONE) return true;
        connection->ReportError("write");
        return false;
    }
    bool Failed() const { return failed || !stmt; }
    int64_t Int(int column) const { return sqlite3_column_int64(stmt, column); }
    std::optional<int64_t> OptionalInt(int column) const {
        // The type is checked because a NULL read as an integer would come back as 0.
        if (sqlite3_column_type(stmt, column) == SQLITE_NULL) return std::nullopt;
        return Int(column);
    }
    std::string Text(int column) const {
        // The text is fetched before its length, since fetching may convert the value and change
        // the byte count. Using that count keeps any zero bytes within the text.
        const auto* text = sqlite3_column_text(stmt, column);
        if (text == nullptr) return {};
        return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, column));
    }

private:
    Connection* connection;
    sqlite3_stmt* stmt;
    int next = 0;
    bool failed = false;
};

// A reader connection borrowed from the pool (opened on first need) and given back after use.
class SqliteStore::ReadLease {
public:
    explicit ReadLease(SqliteStore& owner) : store(owner) {
        {
            // The lock covers only the pool. A new connection is opened after it is released, so a
            // slow open does not hold up other readers. The pool grows to the largest number of
            // reads that ran at once.
            std::lock_guard lock(store.readerMutex);
            if (!store.idleReaders.empty()) {
                connection = std::move(store.idleReaders.back());
                store.idleReaders.pop_back();
            }
        }
        if (!connection) connection = std::make_unique<Connection>(store.file, true);
    }
    ~ReadLease() {
        // A connection that failed to open is not returned to the pool, so a later lease tries
        // afresh. Readers declare their Query after the lease, so the statement is reset before
        // the connection is handed on.
        if (!connection->IsOpen()) return;
        std::lock_guard lock(store.readerMutex);
        store.idleReaders.push_back(std::move(connection));
    }
    ReadLease(const ReadLease&) = delete;
    ReadLease& operator=(const ReadLease&) = delete;

    Connection* get() { return connection->IsOpen() ? connection.get() : nullptr; }

private:
    SqliteStore& store;
    std::unique_ptr<Connection> connection;
};

// work runs on the writer thread inside the batch's transaction; done is told true only if work
// succeeded and the commit did too.
struct SqliteStore::WriteJob {
    std::function<bool()> work;
    WriteDone done;
};

// A row of ProfileColumns.
UserProfile SqliteStore::ReadProfile(const Query& query) {
    UserProfile p;
    p.userId = query.Int(0);
    p.userName = query.Text(1);
    p.avatar = query.Text(2);
    p.coin = query.Int(3);
    p.diamond = query.Int(4);
    p.star = query.Int(5);
    p.crown = query.Int(6);
    p.speed = query.Int(7);
    p.isVip = query.Int(8);
    p.level = query.Int(9);
    p.physicalPower = query.Int(10);
    p.unlockMusic = query.Text(11);
    p.unlockBall = query.Text(12);
    p.userData = query.Text(13);
    return p;
}

SqliteStore::SqliteStore(const std::filesystem::path& path)
    : file(path), writer(std::make_unique<Connection>(path, false)) {
    if (!writer->IsOpen()) {
        writer.reset();
        return;
    }
    if (!SetUp()) {
        LogLine("fourbeat-server: cannot open the database " + file.string() + ": " + writer->Fault());
        writer.reset();
        return;
    }
    writer->WatchLog(&SqliteStore::LogGrew, this);
    writerThread = std::thread([this] { WriteLoop(); });
    checkpointThread = std::thread([this] { CheckpointLoop(); });
}

bool SqliteStore::SetUp() {
    // FULL: a commit reaches the disk before it is acknowledged, so no power cut loses it.
    if (!writer->Execute("PRAGMA journal_mode=WAL") || !writer->Execute("PRAGMA synchronous=FULL") ||
        !writer->Execute(LogSizeLimit) || !writer->Execute(Schema)) {
        return false;
    }
    for (const AddedColumn& column : TokenColumns) {
        bool present = false;
        {
            Query columns(writer.get(), "SELECT 1 FROM pragma_table_info('tokens') WHERE name = ?");
            present = columns.Bind(std::string(column.name)).NextRow();
        }
        if (!present && !writer->Execute(column.sql)) return false;
    }
    // Checkpoints run beside the writer rather than inside a commit, where they would hold up
    // every write waiting for it; the writer only finishes one when the log has grown large.
    return writer->Execute(TokenIndex) && writer->Execute("PRAGMA wal_autocheckpoint=0");
}

int SqliteStore::LogGrew(void* store, sqlite3*, const char*, int pages) {
    static_cast<SqliteStore*>(store)->logPages = pages;
    return SQLITE_OK;
}

void SqliteStore::KeepLogSmall() {
    if (logPages >= RestartPages) {
        // No transaction is open between batches: the copy is finished and the next commit
        // starts the log over, unless a reader holds on to it past the busy timeout.
        if (writer->Checkpoint("PRAGMA wal_checkpoint(RESTART)")) logPages = 0;
        pagesAtCheckpoint = 0;
        return;
    }
    if (logPages < pagesAtCheckpoint) pagesAtCheckpoint = 0;
    if (logPages < pagesAtCheckpoint + CheckpointStep) return;
    pagesAtCheckpoint = logPages;
    {
        std::lock_guard lock(queueMutex);
        checkpointWanted = true;
    }
    checkpointWake.notify_all();
}

void SqliteStore::GiveLogSpaceBack() {
    const auto now = std::chrono::steady_clock::now();
    if (now - logEmptied < EmptyLogPause) return;
    logEmptied = now;
    if (writer->Checkpoint("PRAGMA wal_checkpoint(TRUNCATE)")) logPages = 0;
}

SqliteStore::~SqliteStore() {
    {
        std::lock_guard lock(queueMutex);
        closing = true;
    }
    queued.notify_all();
    checkpointWake.notify_all();
    if (writerThread.joinable()) writerThread.join();
    if (checkpointThread.joinable()) checkpointThread.join();
}

bool SqliteStore::IsOpen() const {
    return writer != nullptr;
}

void SqliteStore::WriteThen(std::function<bool()> work, WriteDone done) {
    if (!writer) return done(false);
    // A write made from within another job runs at once, inside the transaction already open.
    // Queuing it would make the writer thread wait for itself. done then reports only the
    // statement's own result, as the commit is still to come.
    if (std::this_thread::get_id() == writerThread.get_id()) return done(work());
    {
        std::lock_guard lock(queueMutex);
        if (!closing) {
            jobs.push_back(WriteJob{std::move(work), std::move(done)});
            queued.notify_one();
            return;
        }
    }
    // Reached when the store is closing. The lock has been released by now, so done may call the
    // store again.
    done(false);
}

bool SqliteStore::Write(const std::function<bool()>& work) {
    std::promise<bool> outcome;
    std::future<bool> durable = outcome.get_future();
    // The lambdas may hold references to this call's locals because get() does not return until
    // done has run.
    WriteThen([&work] { return work(); }, [&outcome](bool ok) { outcome.set_value(ok); });
    return durable.get();
}

void SqliteStore::WriteLoop() {
    for (;;) {
        std::deque<WriteJob> batch;
        {
            std::unique_lock lock(queueMutex);
            queued.wait(lock, [this] { return closing || !jobs.empty(); });
            if (jobs.empty()) return;
            batch.swap(jobs);
        }
        // A job that fails leaves nothing behind (one statement, or a savepoint of its own), so
        // the others in the batch are committed all the same.
        bool committed = Execute("BEGIN IMMEDIATE");
        std::vector<bool> results;
        for (WriteJob& job : batch) results.push_back(committed && job.work());
        if (committed && !Execute("COMMIT")) {
            Execute("ROLLBACK");
            committed = false;
        }
        for (size_t i = 0; i < batch.size(); ++i) batch[i].done(committed && results[i]);
        if (committed) {
            KeepLogSmall();
        } else {
            GiveLogSpaceBack();
        }
    }
}

bool SqliteStore::WriteAll(const std::function<bool()>& work) {
    return Write([&] {
        // A savepoint lets this job's statements be undone without touching the rest of the batch.
        // Calls may nest under the same name, as SQLite picks the most recent one.
        if (!Execute("SAVEPOINT job")) return false;
        const bool ok = work();
        if (!ok) Execute("ROLLBACK TO job");
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so it is released in both
        // cases.
        return Execute("RELEASE job") && ok;
    });
}

void SqliteStore::CheckpointLoop() {
    Connection checkpointer(file, false);
    std::unique_lock lock(queueMutex);
    while (!closing) {
        checkpointWake.wait_for(lock, CheckpointPause, [this] { return closing || checkpointWanted; });
        if (closing) break;
        checkpointWanted = false;
        lock.unlock();
        // PASSIVE: copies what it can without waiting for, or holding up, the writer.
        checkpointer.Checkpoint("PRAGMA wal_checkpoint(PASSIVE)");
        lock.lock();
    }
}

// Writes that work makes through this store join the same savepoint. Reads inside it still use a
// reader connection, so they see committed data and not what work has just written.
bool SqliteStore::RunInTransaction(const std::function<bool()>& work) {
    return WriteAll(work);
}

std::optional<int64_t> SqliteStore::CreateUser(const NewUser& user, const std::string& tokenHash,
                                               int64_t nowMs) {
    int64_t userId = 0;
    const bool ok = WriteAll([&] {
        Query insert(writer.get(),
                     "INSERT INTO users(user_name, imei, openid, account, password_hash, avatar) "
                     "VALUES(?, ?, ?, ?, ?, ?)");
        if (!insert.Bind(user.userName)
                 .Bind(user.imei)
                 .BindOrNull(user.openId)
                 .BindOrNull(user.account)
                 .Bind(user.passwordHash)
                 .Bind(user.avatar)
                 .Run()) {
            return false;
        }
        userId = writer->LastInsertId();
        return WriteToken(userId, tokenHash, TokenKind::Write, nowMs);
    });
    if (!ok) return std::nullopt;
    return userId;
}

bool SqliteStore::AddToken(int64_t userId, const std::string& tokenHash, TokenKind kind, int64_t nowMs,
                           size_t keep) {
    std::vector<std::string> retired;
    const bool ok = WriteAll([&] {
        if (!WriteToken(userId, tokenHash, kind, nowMs)) return false;
        // Rows of a table with a rowid are numbered in the order they were made.
        Query retire(writer.get(),
                     "DELETE FROM tokens WHERE user_id = ? AND kind = ? AND rowid NOT IN "
                     "(SELECT rowid FROM tokens WHERE user_id = ? AND kind = ? ORDER BY rowid DESC LIMIT ?) "
                     "RETURNING token_hash");
        retire.Bind(userId).Bind(static_cast<int64_t>(kind)).Bind(userId).Bind(static_cast<int64_t>(kind));
        retire.Bind(static_cast<int64_t>(keep));
        while (retire.NextRow()) retired.push_back(retire.Text(0));
        return !retire.Failed();
    });
    // Forgotten once the retirement is committed, so that no read of the rows before it is
    // remembered past it.
    for (const std::string& hash : retired) ForgetTokenUse(hash);
    return ok;
}

bool SqliteStore::WriteToken(int64_t userId, const std::string& tokenHash, TokenKind kind, int64_t nowMs) {
    return Query(writer.get(), "INSERT INTO tokens(token_hash, user_id, last_used, kind) VALUES(?, ?, ?, ?)")
        .Bind(tokenHash)
        .Bind(userId)
        .Bind(nowMs)
        .Bind(static_cast<int64_t>(kind))
        .Run();
}

bool SqliteStore::UseToken(int64_t userId, const std::string& tokenHash, int64_t nowMs, int64_t oldestMs) {
    const auto use = FindTokenUse(userId, tokenHash);
    if (!use) return false;
    // A last use of 0 means not known, so such a token is not refused for age.
    if (use->lastUsed != 0 && use->lastUsed < oldestMs) return false;
    // A use within an hour of the recorded one is accepted without a write: recorded at 10:00, a
    // use at 10:59 changes nothing and one at 11:00 is stored. The recorded time can thus lag by
    // just under an hour.
    if (use->lastUsed != 0 && nowMs - use->lastUsed < TokenUseStepMs) return true;
    // Not waited for: the caller's own write is queued behind it, so it is durable once that is.
    RememberTokenUse(tokenHash, TokenUse{userId, nowMs});
    WriteThen(
        [this, tokenHash, nowMs] {
            return Query(writer.get(), "UPDATE tokens SET last_used = ? WHERE token_hash = ?")
                .Bind(nowMs)
                .Bind(tokenHash)
                .Run();
        },
        [this, tokenHash](bool durable) {
            // If the write failed, memory would claim a use the database lacks; dropping the entry
            // makes the next use read the row and try again.
            if (!durable) ForgetTokenUse(tokenHash);
        });
    return true;
}

std::optional<SqliteStore::TokenUse> SqliteStore::FindTokenUse(int64_t userId, const std::string& tokenHash) {
    {
        // A shared lock lets many requests look up tokens at once.
        std::shared_lock lock(tokenMutex);
        const auto it = tokenUses.find(tokenHash);
        // The hash must belong to this user; otherwise the query below decides, and it asks for
        // both as well.
        if (it != tokenUses.end() && it->second.userId == userId) return it->second;
    }
    ReadLease reader(*this);
    Query query(reader.get(), "SELECT last_used FROM tokens WHERE token_hash = ? AND user_id = ?");
    query.Bind(tokenHash).Bind(userId);
    // Unknown tokens are not remembered, so they cannot push known ones out of memory.
    if (!query.NextRow()) return std::nullopt;
    const TokenUse use{userId, query.Int(0)};
    RememberTokenUse(tokenHash, use);
    return use;
}

void SqliteStore::RememberTokenUse(const std::string& tokenHash, TokenUse use) {
    std::lock_guard lock(tokenMutex);
    const auto it = tokenUses.find(tokenHash);
    if (it != tokenUses.end()) {
        it->second = use;
        return;
    }
    // The one dropped is the first in the container's order, not the oldest; it only costs a
    // database read when next used.
    if (tokenUses.size() >= RememberedTokenUses) tokenUses.erase(tokenUses.begin());
    tokenUses.emplace(tokenHash, use);
}

void SqliteStore::ForgetTokenUse(const std::string& tokenHash) {
    std::lock_guard lock(tokenMutex);
    tokenUses.erase(tokenHash);
}

std::optional<int64_t> SqliteStore::FindUserByOpenId(const std::string& openId) {
    ReadLease reader(*this);
    Query query(reader.get(), "SELECT user_id FROM users WHERE openid = ?");
    query.Bind(openId);
    // A database error is logged and then looks like no match to the caller.
    if (!query.NextRow()) return std::nullopt;
    return query.Int(0);
}

std::optional<Credentials> SqliteStore::FindAccount(const std::string& account) {
    ReadLease reader(*this);
    // Users made without an account hold NULL, which = never matches, so they cannot be found
    // here.
    Query query(reader.get(), "SELECT user_id, password_hash FROM users WHERE account = ?");
    query.Bind(account);
    if (!query.NextRow()) return std::nullopt;
    return Credentials{query.Int(0), query.Text(1)};
}

std::vector<UserProfile> SqliteStore::FindUsers(const std::vector<int64_t>& userIds) {
    std::vector<UserProfile> found;
    // Rows come in no set order, unknown ids are simply absent and a repeated id gives one row: 7,
    // 7, 9 yields at most two profiles.
    if (userIds.empty()) return found;
    // The ids travel as one JSON array parameter, so the statement text never changes.
    const std::string ids = nlohmann::json(userIds).dump();
    // Static so that its address stays the same, as Prepared looks statements up by address.
    static const std::string sql = std::string("SELECT ") + ProfileColumns +
                                   " FROM users WHERE user_id IN (SELECT value FROM json_each(?))";
    ReadLease reader(*this);
    Query query(reader.get(), sql.c_str());
    query.Bind(ids);
    while (query.NextRow()) found.push_back(ReadProfile(query));
    return found;
}

bool SqliteStore::ForEachUser(const std::function<void(UserProfile&&)>& visit) {
    static const std::string sql = std::string("SELECT ") + ProfileColumns + " FROM users ORDER BY user_id";
    // The reader and its snapshot are held for the whole walk, so visit sees one consistent state,
    // and a slow visit keeps the checkpoint from completing.
    ReadLease reader(*this);
    Query query(reader.get(), sql.c_str());
    while (query.NextRow()) visit(ReadProfile(query));
    // False means the walk was cut short; the rows before the error have already been visited.
    return !query.Failed();
}

bool SqliteStore::UpdateUser(const UserProfile& p) {
    return Write([&] {
        // Replaces every profile column at once, so p must hold the full profile. The sign-in
        // columns are left alone. An unknown user_id changes no row and still counts as success.
        Query update(
            writer.get(),
            "UPDATE users SET user_name = ?, avatar = ?, coin = ?, diamond = ?, star = ?, crown = ?, "
            "speed = ?, is_vip = ?, level = ?, physicalpower = ?, unlockmusic = ?, unlockball = ?, "
            "user_data = ? WHERE user_id = ?");
        return update.Bind(p.userName)
            .Bind(p.avatar)
            .Bind(p.coin)
            .Bind(p.diamond)
            .Bind(p.star)
            .Bind(p.crown)
            .Bind(p.speed)
            .Bind(p.isVip)
            .Bind(p.level)
            .Bind(p.physicalPower)
            .Bind(p.unlockMusic)
            .Bind(p.unlockBall)
            .Bind(p.userData)
            .Bind(p.userId)
            .Run();
    });
}

bool SqliteStore::SaveScore(const ScoreRecord& score) {
    return Write([&] { return WriteScore(score); });
}

void SqliteStore::SaveScoreThen(const ScoreRecord& score, WriteDone done) {
    // The score is copied into the job, because the caller has moved on by the time it runs.
    WriteThen([this, score] { return WriteScore(score); }, std::move(done));
}

bool SqliteStore::WriteScore(const ScoreRecord& score) {
    // Uploads of one user may be committed in any order: the higher point wins whatever it is.
    return Query(writer.get(),
                 "INSERT INTO scores(user_id, song_id, point, seq) VALUES(?, ?, ?, ?) "
                 "ON CONFLICT(user_id, song_id) DO UPDATE SET point = excluded.point, seq = excluded.seq "
                 "WHERE excluded.point > scores.point")
        .Bind(score.userId)
        .Bind(score.songId)
        .Bind(score.point)
        .Bind(static_cast<int64_t>(score.seq))
        .Run();
}

bool SqliteStore::ForEachScore(const std::function<void(const ScoreRecord&)>& visit) {
    ReadLease reader(*this);
    Query query(reader.get(), "SELECT user_id, song_id, point, seq FROM scores");
    while (query.NextRow()) {
        // seq is stored as a signed integer and cast back, which restores the same unsigned value.
        visit(ScoreRecord{query.Int(0), query.Text(1), query.Int(2), static_cast<uint64_t>(query.Int(3))});
    }
    return !query.Failed();
}

bool SqliteStore::SaveReplay(int64_t userId, const std::string& songId, int64_t point,
                             const std::string& replay) {
    return Write([&] {
        return Query(writer.get(),
                     "INSERT INTO replays(user_id, song_id, point, replay) VALUES(?, ?, ?, ?) "
                     "ON CONFLICT(user_id, song_id) DO UPDATE SET point = excluded.point, replay = "
                     "excluded.replay "
                     "WHERE excluded.point >= replays.point")
            .Bind(userId)
            .Bind(songId)
            .Bind(point)
            .Bind(replay)
            .Run();
    });
}

std::optional<std::string> SqliteStore::FindReplay(int64_t userId, const std::string& songId) {
    ReadLease reader(*this);
    Query query(reader.get(), "SELECT replay FROM replays WHERE user_id = ? AND song_id = ?");
    query.Bind(userId).Bind(songId);
    if (!query.NextRow()) return std::nullopt;
    return query.Text(0);
}

std::optional<SignRecord> SqliteStore::FindSign(int64_t userId) {
    ReadLease reader(*this);
    Query query(reader.get(), "SELECT last_reward, last_time, last_time_before FROM signs WHERE user_id = ?");
    query.Bind(userId);
    if (!query.NextRow()) return std::nullopt;
    // The two times may be NULL and stay empty here rather than turning into 0.
    return SignRecord{query.Int(0), query.OptionalInt(1), query.OptionalInt(2)};
}

bool SqliteStore::SaveSign(int64_t userId, const SignRecord& sign) {
    return Write([&] {
        // Inserts or replaces the whole record: an empty time overwrites a stored one with NULL.
        return Query(
                   writer.get(),
                   "INSERT INTO signs(user_id, last_reward, last_time, last_time_before) VALUES(?, ?, ?, ?) "
                   "ON CONFLICT(user_id) DO UPDATE SET last_reward = excluded.last_reward, "
                   "last_time = excluded.last_time, last_time_before = excluded.last_time_before")
            .Bind(userId)
            .Bind(sign.lastReward)
            .Bind(sign.lastTime)
            .Bind(sign.lastTimeBefore)
            .Run();
    });
}

std::optional<LevelRecord> SqliteStore::FindLevel(int64_t userId) {
    ReadLease reader(*this);
    Query query(reader.get(), "SELECT get_start, get_level FROM levels WHERE user_id = ?");
    query.Bind(userId);
    if (!query.NextRow()) return std::nullopt;
    return LevelRecord{query.Int(0), query.Int(1)};
}

bool SqliteStore::SaveLevel(int64_t userId, const LevelRecord& level) {
    return Write([&] {
        // One row per user, replaced with the new values even when they are lower.
        return Query(writer.get(),
                     "INSERT INTO levels(user_id, get_start, get_level) VALUES(?, ?, ?) "
                     "ON CONFLICT(user_id) DO UPDATE SET get_start = excluded.get_start, "
                     "get_level = excluded.get_level")
            .Bind(userId)
            .Bind(level.getStart)
            .Bind(level.getLevel)
            .Run();
    });
}

bool SqliteStore::Execute(const char* sql) {
    // Uses the writer connection, so it is called only from jobs and from WriteLoop itself.
    return writer && writer->Execute(sql);
}

}  // namespace server
