/*
 * Keeps users, tokens, sign-in codes, scores and replays in PostgreSQL through libpq. Writes from
 * any thread go into one queue, and a single writer thread commits them in batches, then calls
 * each job's callback with its outcome. Reads borrow a connection from a bounded pool instead and
 * run on the caller's thread. When a connection breaks, Lost marks the store unavailable and a
 * probe thread tries to connect until it succeeds. The schema is migrated before either thread
 * starts, and a store that did not open refuses writes.
 */
#include "server/PostgresStore.h"

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <shared_mutex>

#include "server/ServerLog.h"

namespace server {

namespace {

// The schema's steps, one per version; a server applies those its database lacks.
const char* const Migrations[] = {
    R"sql(
CREATE TABLE users(
  user_id bigserial PRIMARY KEY,
  user_name text NOT NULL,
  imei text NOT NULL DEFAULT '',
  openid text UNIQUE,
  account text UNIQUE,
  password_hash text NOT NULL DEFAULT '',
  avatar text NOT NULL DEFAULT '',
  coin bigint NOT NULL DEFAULT 0,
  diamond bigint NOT NULL DEFAULT 0,
  star bigint NOT NULL DEFAULT 0,
  crown bigint NOT NULL DEFAULT 0,
  speed bigint NOT NULL DEFAULT 0,
  is_vip bigint NOT NULL DEFAULT 0,
  level bigint NOT NULL DEFAULT 0,
  physicalpower bigint NOT NULL DEFAULT 0,
  unlockmusic text NOT NULL DEFAULT '',
  unlockball text NOT NULL DEFAULT '',
  user_data text NOT NULL DEFAULT '');
CREATE INDEX users_by_crown ON users(crown DESC, user_id) WHERE crown > 0;
CREATE INDEX users_by_speed ON users(speed DESC, user_id) WHERE speed > 0;
CREATE TABLE tokens(
  token_id bigserial PRIMARY KEY,
  token_hash text NOT NULL UNIQUE,
  user_id bigint NOT NULL,
  kind integer NOT NULL DEFAULT 0,
  last_used bigint NOT NULL DEFAULT 0);
CREATE INDEX tokens_of_user ON tokens(user_id, kind);
CREATE SEQUENCE score_seq;
CREATE TABLE scores(
  user_id bigint NOT NULL,
  song_id text NOT NULL,
  point bigint NOT NULL,
  seq bigint NOT NULL,
  PRIMARY KEY(user_id, song_id));
CREATE INDEX scores_by_rank ON scores(song_id, point DESC, seq);
CREATE TABLE signs(
  user_id bigint PRIMARY KEY,
  last_reward bigint NOT NULL,
  last_time bigint,
  last_time_before bigint);
CREATE TABLE levels(
  user_id bigint PRIMARY KEY,
  get_start bigint NOT NULL,
  get_level bigint NOT NULL);
CREATE TABLE codes(
  code_id bigserial PRIMARY KEY,
  code_hash text NOT NULL UNIQUE,
  user_id bigint NOT NULL,
  client_id text NOT NULL,
  redirect_uri text NOT NULL,
  code_challenge text NOT NULL,
  address text NOT NULL,
  expires_ms bigint NOT NULL);
CREATE INDEX codes_by_expiry ON codes(expires_ms);
)sql",
    R"sql(
CREATE TABLE replays(
  user_id bigint NOT NULL,
  song_id text NOT NULL,
  point bigint NOT NULL,
  replay text NOT NULL,
  PRIMARY KEY(user_id, song_id));
)sql",
};
// A new step needs SchemaVersion raised with it, or the build stops here; Migrate indexes the
// array by the version it finds.
static_assert(std::size(Migrations) == PostgresStore::SchemaVersion);

// Numbers that are ours alone: servers starting together queue on the first, servers issuing
// sign-in codes on the second, so that the bounds hold across them.
constexpr int64_t MigrationLock = 0x666f757262656174;
constexpr int64_t CodesLock = MigrationLock + 1;

// A token's use is written at most this often.
constexpr int64_t TokenUseStepMs = 3'600'000;
// A token checked lately is taken from memory for this long: a token another server retired
// is refused here that much later at most.
constexpr int64_t TokenRecheckMs = 5'000;
constexpr size_t RememberedTokens = 65'536;

// Keys handed to ForEachKey's visitor at a time: 25,000 keys arrive as 10,000, 10,000 and 5,000.
constexpr size_t KeyChunk = 10'000;

// Result::Profile reads these by position, 0 to 13, so a column added or moved here must move
// there too.
const char* const ProfileColumns =
    "user_id, user_name, avatar, coin, diamond, star, crown, speed, is_vip, level, physicalpower, "
    "unlockmusic, unlockball, user_data";

// Each board as a relation of (user_id, value, tie), with the song as $1 for a song's board.
// Ties rank the earlier tie first, then the lower user id, as the boards in memory do.
const char* BoardRelation(BoardKind kind) {
    switch (kind) {
        case BoardKind::Song:
            return "SELECT user_id, point AS value, seq AS tie FROM scores WHERE song_id = $1";
        case BoardKind::Total:
            return "SELECT user_id, sum(point)::bigint AS value, max(seq) AS tie FROM scores GROUP BY "
                   "user_id";
        case BoardKind::Crown:
            return "SELECT user_id, crown AS value, user_id AS tie FROM users WHERE crown > 0";
        case BoardKind::Speed:
            return "SELECT user_id, speed AS value, user_id AS tie FROM users WHERE speed > 0";
    }
    return "";
}

std::string Number(int64_t value) {
    return std::to_string(value);
}

// An array parameter's text: {1,2,3} or {"a","b"} (every element quoted, \ and " escaped).
std::string IntArray(const std::vector<int64_t>& values) {
    std::string text = "{";
    for (size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + Number(values[i]);
    return text + "}";
}

std::string TextArray(const std::vector<std::string>& values) {
    std::string text = "{";
    for (size_t i = 0; i < values.size(); ++i) {
        // Quoting every element keeps a comma, a brace, an empty text or the word NULL inside a
        // value from being read as array syntax.
        text += i ? ",\"" : "\"";
        for (const char c : values[i]) {
            if (c == '"' || c == '\\') text += '\\';
            text += c;
        }
        text += '"';
    }
    return text + "}";
}

}  // namespace

using Param = std::optional<std::string>;  // nullopt is NULL

// A query's outcome: the rows, or a failure already reported.
class Result {
public:
    explicit Result(PGresult* r = nullptr) : result(r, PQclear) {}
    bool Ok() const {
        const auto status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_SINGLE_TUPLE;
    }
    // Zero rows on failure, so a loop or a Rows() == 1 test needs no separate check where failure
    // and absence are treated alike.
    int Rows() const { return Ok() ? PQntuples(result.get()) : 0; }
    bool IsNull(int row, int column) const { return PQgetisnull(result.get(), row, column) != 0; }
    std::string Text(int row, int column) const {
        return std::string(PQgetvalue(result.get(), row, column),
                           static_cast<size_t>(PQgetlength(result.get(), row, column)));
    }
    int64_t Int(int row, int column) const {
        // libpq gives an empty string for NULL, which would read as 0 here; columns that may be
        // NULL go through OptionalInt.
        return std::strtoll(PQgetvalue(result.get(), row, column), nullptr, 10);
    }
    std::optional<int64_t> OptionalInt(int row, int column) const {
        if (IsNull(row, column)) return std::nullopt;
        return Int(row, column);
    }
    UserProfile Profile(int row) const {
        UserProfile p;
        p.userId = Int(row, 0);
        p.userName = Text(row, 1);
        p.avatar = Text(row, 2);
        p.coin = Int(row, 3);
        p.diamond = Int(row, 4);
        p.star = Int(row, 5);
        p.crown = Int(row, 6);
        p.speed = Int(row, 7);
        p.isVip = Int(row, 8);
        p.level = Int(row, 9);
        p.physicalPower = Int(row, 10);
        p.unlockMusic = Text(row, 11);
        p.unlockBall = Text(row, 12);
        p.userData = Text(row, 13);
        return p;
    }

private:
    std::unique_ptr<PGresult, void (*)(PGresult*)> result;
};

// One libpq connection; statements are prepared on it at first use.
class PostgresStore::Connection {
public:
    explicit Connection(const std::string& conninfo) : conn(PQconnectdb(conninfo.c_str())) {
        if (!Ok()) {
            LogLine(std::string("fourbeat-server: cannot reach PostgreSQL: ") +
                    (conn ? PQerrorMessage(conn) : "out of memory"));
        }
    }
    ~Connection() { PQfinish(conn); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Ok() const { return conn != nullptr && PQstatus(conn) == CONNECTION_OK; }

    // Takes no parameters but accepts several statements in one string, which the migrations need;
    // a prepared statement holds a single one.
    bool Execute(const char* sql) { return Report(Result(PQexec(conn, sql)), sql).Ok(); }

    // Runs sql with its parameters as text; the statement is prepared once per connection.
    Result Run(const char* sql, const std::vector<Param>& params) {
        if (!Send(sql, params)) return Result();
        return Receive(sql);
    }

    // Run in two halves, so that the caller can do something else while the database works.
    bool Send(const char* sql, const std::vector<Param>& params) {
        if (!Ok()) return false;
        // The statement's text is the key, so each distinct text is prepared once per connection,
        // under the names s0, s1 and so on.
        if (!prepared.contains(sql)) {
            const std::string name = "s" + std::to_string(prepared.size());
            Result made(PQprepare(conn, name.c_str(), sql, static_cast<int>(params.size()), nullptr));
            if (!Report(std::move(made), sql).Ok()) return false;
            prepared.emplace(sql, name);
        }
        std::vector<const char*> values;
        values.reserve(params.size());
        for (const Param& p : params) values.push_back(p ? p->c_str() : nullptr);
        if (PQsendQueryPrepared(conn, prepared[sql].c_str(), static_cast<int>(values.size()), values.data(),
                                nullptr, nullptr, 0)) {
            return true;
        }
        Report(Result(), sql);
        return false;
    }
    Result Receive(const char* sql) {
        // Reads until PQgetResult returns null, since libpq accepts no new command on this
        // connection before that. So each successful Send needs one Receive before the next
        // statement.
        Result last;
        while (PGresult* next = PQgetResult(conn)) last = Result(next);
        return Report(std::move(last), sql);
    }

    // Runs a read whose rows arrive one at a time, so a board of any size is never held whole.
    bool Stream(const std::string& sql, const std::vector<Param>& params,
                const std::function<void(const Result&)>& row) {
        std::vector<const char*> values;
        for (const Param& p : params) values.push_back(p ? p->c_str() : nullptr);
        if (!PQsendQueryParams(conn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0) ||
            !PQsetSingleRowMode(conn)) {
            return false;
        }
        bool ok = true;
        // Each row is a result of its own here. An error can come after rows were handed over, so
        // a visitor may have seen part of the data when false is returned. The loop still runs to
        // the end, to leave the connection ready for its next statement.
        while (PGresult* next = PQgetResult(conn)) {
            Result result(next);
            if (PQresultStatus(next) == PGRES_SINGLE_TUPLE) {
                row(result);
            } else if (!result.Ok()) {
                ok = false;
                Report(std::move(result), sql.c_str());
            }
        }
        return ok;
    }

private:
    Result Report(Result result, const char* sql) {
        if (result.Ok()) return result;
        std::string message = PQerrorMessage(conn);
        while (!message.empty() && message.back() == '\n') message.pop_back();
        std::string statement(sql);
        // Only the first non-empty line goes to the log, cut to 60 characters: a migration that
        // opens with a line break shows as "CREATE TABLE users(".
        const size_t start = statement.find_first_not_of('\n');
        statement = statement.substr(start, statement.find('\n', start) - start);
        LogLine("fourbeat-server: PostgreSQL: " + message + " (in " + statement.substr(0, 60) + ")");
        return result;
    }

    PGconn* conn;
    std::map<std::string, std::string> prepared;
};

// A reader connection borrowed from the pool and given back after use; a broken one is
// replaced by a new one at the next borrow.
class PostgresStore::ReadLease {
public:
    enum class Wait { Yes, No };

    // Wait::No takes a connection only while half the pool is free, and none otherwise: one who
    // holds it while waiting for another connection always sees one come free.
    explicit ReadLease(PostgresStore& owner, Wait wait = Wait::Yes) : store(owner) {
        // readersOut counts the leases that hold or are opening a connection, and together with
        // idleReaders it never exceeds Readers; readerMutex guards both.
        std::unique_lock lock(store.readerMutex);
        // A refused lease holds nothing and is not counted; Held() tells the caller. If Readers
        // were 8, this would refuse once 4 are out, leaving the other half to those who wait.
        if (wait == Wait::No && store.readersOut >= Readers / 2) return;
        store.readerFree.wait(lock, [&] { return !store.idleReaders.empty() || store.readersOut < Readers; });
        ++store.readersOut;
        if (!store.idleReaders.empty()) {
            connection = std::move(store.idleReaders.back());
            store.idleReaders.pop_back();
        }
        // Opening a connection can take long, so it happens outside the lock; the place is already
        // counted, so the bound holds meanwhile.
        lock.unlock();
        if (!connection || !connection->Ok()) connection = std::make_unique<Connection>(store.conninfo);
    }
    ~ReadLease() {
        if (!connection) return;
        const bool ok = connection->Ok();
        // Only a working connection returns to the pool. A broken one still gives up its place, so
        // a later borrower can open a new one, and Lost makes the store unavailable.
        if (!ok) store.Lost();
        {
            std::lock_guard lock(store.readerMutex);
            --store.readersOut;
            if (ok) store.idleReaders.push_back(std::move(connection));
        }
        store.readerFree.notify_one();
    }
    ReadLease(const ReadLease&) = delete;
    ReadLease& operator=(const ReadLease&) = delete;

    bool Held() const { return connection != nullptr; }
    Connection& operator*() { return *connection; }
    Connection* operator->() { return connection.get(); }

private:
    PostgresStore& store;
    std::unique_ptr<Connection> connection;
};

// Connects and migrates on the calling thread before either worker exists, so Migrate has the
// writer connection to itself. If either step fails, no thread is started.
PostgresStore::PostgresStore(std::string info)
    : conninfo(std::move(info)), writer(std::make_unique<Connection>(conninfo)) {
    if (!writer->Ok()) return;
    Migrate(*writer);
    if (!open) return;
    available = true;
    writerThread = std::thread([this] { WriteLoop(); });
    probeThread = std::thread([this] { ProbeLoop(); });
}

// Jobs already queued are still run, as WriteLoop returns only when the queue is empty, and their
// callbacks fire before the destructor ends. A ReadLease or pending read refers to the store, so
// it must be gone by then.
PostgresStore::~PostgresStore() {
    {
        std::lock_guard lock(queueMutex);
        closing = true;
    }
    queued.notify_all();
    probeSignal.notify_all();
    if (writerThread.joinable()) writerThread.join();
    if (probeThread.joinable()) probeThread.join();
}

void PostgresStore::Migrate(Connection& c) {
    // A session lock: a second server starting now waits here until the first has migrated.
    if (!c.Run("SELECT pg_advisory_lock($1)", {Number(MigrationLock)}).Ok()) return;
    bool ok = c.Execute("CREATE TABLE IF NOT EXISTS schema_version(version integer NOT NULL)");
    // The table gains a row per step and the highest is the version; coalesce makes a new, empty
    // table version 0.
    const Result current = c.Run("SELECT coalesce(max(version), 0) FROM schema_version", {});
    ok = ok && current.Rows() == 1;
    int version = ok ? static_cast<int>(current.Int(0, 0)) : 0;
    if (version > SchemaVersion) {
        LogLine("fourbeat-server: the database's schema is version " + std::to_string(version) +
                ", newer than this server's " + std::to_string(SchemaVersion));
        ok = false;
    }
    // Each step and its version row commit together, so a start cut short resumes at the first
    // step missing. A database at version 1 runs Migrations[1] alone and then records 2.
    for (; ok && version < SchemaVersion; ++version) {
        ok = c.Execute("BEGIN") && c.Execute(Migrations[version]) &&
             c.Run("INSERT INTO schema_version(version) VALUES($1)", {Number(version + 1)}).Ok() &&
             c.Execute("COMMIT");
        if (!ok) c.Execute("ROLLBACK");
    }
    c.Run("SELECT pg_advisory_unlock($1)", {Number(MigrationLock)});
    open = ok;
}

bool PostgresStore::IsOpen() const {
    return open;
}

bool PostgresStore::Available() const {
    return available;
}

void PostgresStore::Lost() {
    // exchange lets one caller through per outage, so several connections breaking together log
    // one line.
    if (available.exchange(false)) {
        LogLine("fourbeat-server: lost PostgreSQL; requests are refused until it is back");
        probeSignal.notify_all();
    }
}

// Sleeps while the store is available, otherwise tries a fresh connection, doubling the pause
// after each failure: 50, 100, 200 ms and so on up to 2000. A success makes the store available
// again and the pause falls back to 50.
void PostgresStore::ProbeLoop() {
    std::chrono::milliseconds pause{50};
    std::unique_lock lock(queueMutex);
    while (!closing) {
        if (available) {
            pause = std::chrono::milliseconds{50};
            probeSignal.wait(lock, [this] { return closing || !available; });
            continue;
        }
        if (probeSignal.wait_for(lock, pause, [this] { return closing; })) break;
        // Every queued write needs queueMutex too, so it is released while the attempt blocks. The
        // connection is only a test and closes at once; the writer and the readers open their own.
        lock.unlock();
        const bool reached = Connection(conninfo).Ok();
        lock.lock();
        if (reached) {
            LogLine("fourbeat-server: PostgreSQL is back");
            available = true;
        } else {
            pause = std::min(pause * 2, std::chrono::milliseconds{2000});
        }
    }
}

// Queues a job for the writer thread. done is called once: on the writer thread when the batch has
// ended, or at once on the caller's thread with false when the store never opened or is closing.
void PostgresStore::WriteThen(std::function<bool(Connection&)> work, WriteDone done) {
    if (!open) return done(false);
    {
        std::lock_guard lock(queueMutex);
        if (!closing) {
            jobs.push_back(WriteJob{std::move(work), std::nullopt, std::move(done)});
            queued.notify_one();
            return;
        }
    }
    done(false);
}

// Blocks until the batch holding this job has ended, which is why work and its captures can be
// references. It must not be called from a job or a done callback: those run on the writer thread,
// which would wait for itself.
bool PostgresStore::Write(const std::function<bool(Connection&)>& work) {
    std::promise<bool> outcome;
    std::future<bool> durable = outcome.get_future();
    WriteThen([&work](Connection& c) { return work(c); }, [&outcome](bool ok) { outcome.set_value(ok); });
    return durable.get();
}

void PostgresStore::WriteLoop() {
    for (;;) {
        std::deque<WriteJob> batch;
        {
            std::unique_lock lock(queueMutex);
            queued.wait(lock, [this] { return closing || !jobs.empty(); });
            if (jobs.empty()) return;
            // Takes the whole queue at once; writes that arrive during the commit gather into the
            // next batch, so under load one commit serves more of them.
            batch.swap(jobs);
        }
        CommitBatch(batch);
    }
}

// Runs a batch as one transaction: first the merged scores, wherever they stood in the queue, then
// the other jobs in their order. The callbacks come last, after COMMIT has been answered.
void PostgresStore::CommitBatch(std::deque<WriteJob>& batch) {
    const auto fail = [&] {
        for (WriteJob& job : batch) job.done(false);
    };
    if (!writer->Ok()) {
        // Nothing is tried while the database is away; once the probe reaches it, so do we.
        if (!available) return fail();
        writer = std::make_unique<Connection>(conninfo);
        if (!writer->Ok()) {
            Lost();
            return fail();
        }
    }
    bool committed = writer->Execute("BEGIN");
    // Every score of the batch goes in one statement: the better of each (user, song) pair.
    std::map<std::pair<int64_t, std::string>, int64_t> best;
    // Merging is required, as ON CONFLICT DO UPDATE fails if one statement proposes the same key
    // twice. Uploads of 500 and 800 by one user for one song become one row with 800, and both
    // callbacks get the same outcome.
    for (const WriteJob& job : batch) {
        if (!job.score) continue;
        int64_t& point =
            best.try_emplace({job.score->userId, job.score->songId}, job.score->point).first->second;
        point = std::max(point, job.score->point);
    }
    if (committed && !best.empty()) {
        // unnest turns the three parallel arrays into rows, so entry i of each must belong
        // together. The tie number comes from the database's sequence, not the record's own seq,
        // so servers sharing the database draw from one order.
        std::vector<int64_t> users;
        std::vector<std::string> songs;
        std::vector<int64_t> points;
        for (const auto& [key, point] : best) {
            users.push_back(key.first);
            songs.push_back(key.second);
            points.push_back(point);
        }
        // Uploads may be committed in any order: the higher point wins whatever it is.
        committed =
            writer
                ->Run(
                    "INSERT INTO scores(user_id, song_id, point, seq) "
                    "SELECT u, s, p, nextval('score_seq') "
                    "FROM unnest($1::bigint[], $2::text[], $3::bigint[]) AS t(u, s, p) "
                    "ON CONFLICT(user_id, song_id) DO UPDATE SET point = excluded.point, seq = excluded.seq "
                    "WHERE excluded.point > scores.point",
                    {IntArray(users), TextArray(songs), IntArray(points)})
                .Ok();
    }
    // The other writes each get a savepoint: one that fails leaves nothing, the rest commit.
    std::vector<bool> results;
    // results gains one entry per job whichever branch runs, because the final loop pairs it with
    // batch by index.
    for (WriteJob& job : batch) {
        if (job.score || !committed) {
            results.push_back(committed);
            continue;
        }
        if (!writer->Execute("SAVEPOINT job")) {
            committed = false;
            results.push_back(false);
            continue;
        }
        const bool ok = job.work(*writer);
        if (!ok) writer->Execute("ROLLBACK TO job");
        results.push_back(writer->Execute("RELEASE job") && ok);
    }
    if (committed && !writer->Execute("COMMIT")) committed = false;
    if (!committed) {
        if (writer->Ok()) writer->Execute("ROLLBACK");
        if (!writer->Ok()) Lost();
    }
    // A job succeeds only if its own work did and the transaction did too; an early true in
    // results is overruled by a failed commit.
    for (size_t i = 0; i < batch.size(); ++i) batch[i].done(committed && results[i]);
}

std::optional<int64_t> PostgresStore::CreateUser(const NewUser& user, const std::string& tokenHash,
                                                 int64_t nowMs) {
    // openid and account are UNIQUE, which admits many NULLs but only one empty text, so users
    // without one store NULL.
    const auto orNull = [](const std::string& text) { return text.empty() ? Param() : Param(text); };
    int64_t userId = 0;
    // The user and the first token are one job, so neither stays without the other. A taken openid
    // or account fails the INSERT, and the caller gets nullopt.
    const bool ok = Write([&](Connection& c) {
        const Result made = c.Run(
            "INSERT INTO users(user_name, imei, openid, account, password_hash, avatar) "
            "VALUES($1, $2, $3, $4, $5, $6) RETURNING user_id",
            {user.userName, user.imei, orNull(user.openId), orNull(user.account), user.passwordHash,
             user.avatar});
        if (made.Rows() != 1) return false;
        userId = made.Int(0, 0);
        return c
            .Run("INSERT INTO tokens(token_hash, user_id, last_used) VALUES($1, $2, $3)",
                 {tokenHash, Number(userId), Number(nowMs)})
            .Ok();
    });
    if (!ok) return std::nullopt;
    return userId;
}

bool PostgresStore::AddToken(int64_t userId, const std::string& tokenHash, TokenKind kind, int64_t nowMs,
                             size_t keep) {
    const std::string kindText = Number(static_cast<int64_t>(kind));
    return Write([&](Connection& c) {
        // Tokens are numbered in the order they were made; the newest keep stay.
        if (!c.Run("INSERT INTO tokens(token_hash, user_id, kind, last_used) VALUES($1, $2, $3, $4)",
                   {tokenHash, Number(userId), kindText, Number(nowMs)})
                 .Ok()) {
            return false;
        }
        // Trims the user's tokens of this kind to the newest: with keep at 3 and ids 5, 8, 9 and
        // the new 12, row 5 goes. RETURNING names the retired ones so that their remembered
        // entries go too.
        const Result retired = c.Run(
            "DELETE FROM tokens WHERE user_id = $1 AND kind = $2 AND token_id NOT IN "
            "(SELECT token_id FROM tokens WHERE user_id = $1 AND kind = $2 ORDER BY token_id DESC LIMIT $3) "
            "RETURNING token_hash",
            {Number(userId), kindText, Number(static_cast<int64_t>(keep))});
        std::lock_guard lock(tokenMutex);
        for (int row = 0; row < retired.Rows(); ++row) tokensSeen.erase(retired.Text(row, 0));
        return retired.Ok();
    });
}

bool PostgresStore::IssueCode(const std::string& codeHash, const Grant& grant, const std::string& address,
                              int64_t nowMs, size_t perAccount, size_t perAddress, size_t outstanding) {
    return Write([&](Connection& c) {
        // Held to the batch's commit: two servers never count the same codes at once.
        if (!c.Run("SELECT pg_advisory_xact_lock($1)", {Number(CodesLock)}).Ok() ||
            !c.Run("DELETE FROM codes WHERE expires_ms <= $1", {Number(nowMs)}).Ok()) {
            return false;
        }
        const Result counts = c.Run(
            "SELECT count(*) FILTER (WHERE address = $1), count(*) FILTER (WHERE user_id = $2), count(*) "
            "FROM codes",
            {address, Number(grant.userId)});
        if (counts.Rows() != 1) return false;
        const auto own = static_cast<size_t>(counts.Int(0, 1));
        // An account at its limit replaces its oldest codes rather than being refused. That frees
        // room, so the overall limit does not apply to it, while the address limit still does.
        const bool retire = own >= perAccount;
        if (static_cast<size_t>(counts.Int(0, 0)) >= perAddress ||
            (static_cast<size_t>(counts.Int(0, 2)) >= outstanding && !retire)) {
            return false;
        }
        // With perAccount at 3 and 3 live codes, 3 - 3 + 1 = 1 is deleted, and the insert brings
        // the account back to 3.
        if (retire && !c.Run("DELETE FROM codes WHERE code_id IN "
                             "(SELECT code_id FROM codes WHERE user_id = $1 ORDER BY code_id LIMIT $2)",
                             {Number(grant.userId), Number(static_cast<int64_t>(own - perAccount + 1))})
                           .Ok()) {
            return false;
        }
        return c
            .Run(
                "INSERT INTO codes(code_hash, user_id, client_id, redirect_uri, code_challenge, address, "
                "expires_ms) VALUES($1, $2, $3, $4, $5, $6, $7)",
                {codeHash, Number(grant.userId), grant.clientId, grant.redirectUri, grant.codeChallenge,
                 address, Number(grant.expiresMs)})
            .Ok();
    });
}

std::optional<Grant> PostgresStore::RedeemCode(const std::string& codeHash) {
    std::optional<Grant> grant;
    // One DELETE: of servers redeeming the same code at once, exactly one gets its row.
    const bool ok = Write([&](Connection& c) {
        const Result taken = c.Run(
            "DELETE FROM codes WHERE code_hash = $1 "
            "RETURNING user_id, client_id, redirect_uri, code_challenge, expires_ms",
            {codeHash});
        if (!taken.Ok()) return false;
        // An unknown or already used code is a successful write that leaves grant empty. Expiry is
        // not tested here: it goes back with the grant for the caller to compare.
        if (taken.Rows() == 1) {
            grant =
                Grant{taken.Int(0, 0), taken.Text(0, 1), taken.Text(0, 2), taken.Text(0, 3), taken.Int(0, 4)};
        }
        return true;
    });
    // grant may be filled although the batch then failed; it counts only once the deletion has
    // committed, or the code could be redeemed again.
    if (!ok) return std::nullopt;
    return grant;
}

// Answers whether the token is this user's and was last used at oldestMs or later, and records the
// use. A recent check is answered from tokensSeen; otherwise the database is read and its answer
// remembered.
bool PostgresStore::UseToken(int64_t userId, const std::string& tokenHash, int64_t nowMs, int64_t oldestMs) {
    std::optional<int64_t> lastUsed;
    {
        std::shared_lock lock(tokenMutex);
        const auto seen = tokensSeen.find(tokenHash);
        if (seen != tokensSeen.end() && seen->second.userId == userId &&
            nowMs - seen->second.checkedMs < TokenRecheckMs)
            lastUsed = seen->second.lastUsed;
    }
    if (!lastUsed) {
        // Read again now and then: another server may have recorded a use, or retired the token.
        ReadLease reader(*this);
        const Result found =
            reader->Run("SELECT last_used FROM tokens WHERE token_hash = $1 AND user_id = $2",
                        {tokenHash, Number(userId)});
        if (found.Rows() != 1) return false;
        lastUsed = found.Int(0, 0);
        RememberToken(tokenHash, TokenSeen{userId, *lastUsed, nowMs});
    }
    if (*lastUsed < oldestMs) return false;
    // A token last used 20 minutes ago is accepted with nothing written; one last used two hours
    // ago has its use recorded below.
    if (nowMs - *lastUsed < TokenUseStepMs) return true;
    // Memory is updated before the write is queued, so calls right behind this one see the new use
    // and do not queue a write each.
    RememberToken(tokenHash, TokenSeen{userId, nowMs, nowMs});
    // Not waited for: the caller's own write is queued behind it, so it is durable once that is.
    WriteThen(
        [tokenHash, nowMs](Connection& c) {
            // greatest keeps a later use recorded by another server from being moved back.
            return c
                .Run("UPDATE tokens SET last_used = greatest(last_used, $1) WHERE token_hash = $2",
                     {Number(nowMs), tokenHash})
                .Ok();
        },
        [](bool) {});
    return true;
}

void PostgresStore::RememberToken(const std::string& tokenHash, TokenSeen seen) {
    std::lock_guard lock(tokenMutex);
    // At the bound a new token displaces whichever entry comes first in the map, not the oldest;
    // the displaced one is merely read from the database at its next use. Refreshing a known token
    // displaces none.
    if (tokensSeen.size() >= RememberedTokens && !tokensSeen.contains(tokenHash))
        tokensSeen.erase(tokensSeen.begin());
    tokensSeen[tokenHash] = seen;
}

std::optional<int64_t> PostgresStore::FindUserByOpenId(const std::string& openId) {
    ReadLease reader(*this);
    const Result found = reader->Run("SELECT user_id FROM users WHERE openid = $1", {openId});
    // A failed read and an unknown id look the same here, since Rows() is 0 for both. The other
    // single-row finds below behave likewise.
    if (found.Rows() != 1) return std::nullopt;
    return found.Int(0, 0);
}

std::optional<Credentials> PostgresStore::FindAccount(const std::string& account) {
    ReadLease reader(*this);
    const Result found =
        reader->Run("SELECT user_id, password_hash FROM users WHERE account = $1", {account});
    if (found.Rows() != 1) return std::nullopt;
    return Credentials{found.Int(0, 0), found.Text(0, 1)};
}

namespace {

const char* ProfilesById() {
    static const std::string sql =
        std::string("SELECT ") + ProfileColumns + " FROM users WHERE user_id = ANY($1::bigint[])";
    return sql.c_str();
}

std::vector<UserProfile> Profiles(const Result& found) {
    std::vector<UserProfile> profiles;
    for (int row = 0; row < found.Rows(); ++row) profiles.push_back(found.Profile(row));
    return profiles;
}

}  // namespace

// A profile read sent on a borrowed connection; the connection goes back once it is answered.
class PostgresStore::PendingProfiles : public PendingUsers {
public:
    explicit PendingProfiles(std::unique_ptr<ReadLease> sent) : lease(std::move(sent)) {}
    // An answer nobody took must still be read off: the connection goes back to the pool and
    // cannot run another statement with results pending.
    ~PendingProfiles() override {
        if (lease) Take();
    }
    PendingProfiles(const PendingProfiles&) = delete;
    PendingProfiles& operator=(const PendingProfiles&) = delete;

    // Blocks until the answer is in, then gives the connection back without waiting for this
    // object to die; a second call finds no lease and returns an empty list.
    std::vector<UserProfile> Take() override {
        if (!lease) return {};
        std::vector<UserProfile> profiles = Profiles((*lease)->Receive(ProfilesById()));
        lease.reset();
        return profiles;
    }

private:
    std::unique_ptr<ReadLease> lease;
};

// Profiles come in the database's order, not that of userIds; unknown ids are left out and a
// repeated id yields one row.
std::vector<UserProfile> PostgresStore::FindUsers(const std::vector<int64_t>& userIds) {
    if (userIds.empty()) return {};
    ReadLease reader(*this);
    return Profiles(reader->Run(ProfilesById(), {IntArray(userIds)}));
}

// nullptr means that no read was started, be it for an empty list, a pool half in use or a failed
// send. Wait::No lets the caller borrow a second connection while this one is out.
std::unique_ptr<PendingUsers> PostgresStore::StartFindUsers(const std::vector<int64_t>& userIds) {
    auto reader = std::make_unique<ReadLease>(*this, ReadLease::Wait::No);
    if (userIds.empty() || !reader->Held() || !(*reader)->Send(ProfilesById(), {IntArray(userIds)}))
        return nullptr;
    return std::make_unique<PendingProfiles>(std::move(reader));
}

// Overwrites all the columns listed with p's values, so p must be a complete profile; imei,
// openid, account and password_hash stay untouched. An id without a row changes nothing and still
// gives true.
bool PostgresStore::UpdateUser(const UserProfile& p) {
    return Write([&](Connection& c) {
        return c
            .Run(
                "UPDATE users SET user_name = $1, avatar = $2, coin = $3, diamond = $4, star = $5, "
                "crown = $6, speed = $7, is_vip = $8, level = $9, physicalpower = $10, "
                "unlockmusic = $11, unlockball = $12, user_data = $13 WHERE user_id = $14",
                {p.userName, p.avatar, Number(p.coin), Number(p.diamond), Number(p.star), Number(p.crown),
                 Number(p.speed), Number(p.isVip), Number(p.level), Number(p.physicalPower), p.unlockMusic,
                 p.unlockBall, p.userData, Number(p.userId)})
            .Ok();
    });
}

bool PostgresStore::ForEachUser(const std::function<void(UserProfile&&)>& visit) {
    ReadLease reader(*this);
    return reader->Stream(std::string("SELECT ") + ProfileColumns + " FROM users ORDER BY user_id", {},
                          [&](const Result& row) { visit(row.Profile(0)); });
}

bool PostgresStore::SaveScore(const ScoreRecord& score) {
    std::promise<bool> outcome;
    std::future<bool> durable = outcome.get_future();
    SaveScoreThen(score, [&outcome](bool ok) { outcome.set_value(ok); });
    return durable.get();
}

void PostgresStore::SaveScoreThen(const ScoreRecord& score, WriteDone done) {
    if (!open) return done(false);
    {
        std::lock_guard lock(queueMutex);
        if (!closing) {
            // The empty function is never called: CommitBatch recognizes the job by its score and
            // merges it with the others.
            jobs.push_back(WriteJob{{}, score, std::move(done)});
            queued.notify_one();
            return;
        }
    }
    done(false);
}

bool PostgresStore::ForEachScore(const std::function<void(const ScoreRecord&)>& visit) {
    ReadLease reader(*this);
    return reader->Stream("SELECT user_id, song_id, point, seq FROM scores", {}, [&](const Result& row) {
        visit(
            ScoreRecord{row.Int(0, 0), row.Text(0, 1), row.Int(0, 2), static_cast<uint64_t>(row.Int(0, 3))});
    });
}

bool PostgresStore::SaveReplay(int64_t userId, const std::string& songId, int64_t point,
                               const std::string& replay) {
    // An equal point replaces the replay, unlike the scores table, where only a higher one does.
    // Against a stored 900, a 900 overwrites and an 899 changes nothing, yet both report true.
    return Write([&](Connection& c) {
        return c
            .Run(
                "INSERT INTO replays(user_id, song_id, point, replay) VALUES($1, $2, $3, $4) "
                "ON CONFLICT(user_id, song_id) DO UPDATE SET point = excluded.point, replay = "
                "excluded.replay "
                "WHERE excluded.point >= replays.point",
                {Number(userId), songId, Number(point), replay})
            .Ok();
    });
}

std::optional<std::string> PostgresStore::FindReplay(int64_t userId, const std::string& songId) {
    ReadLease reader(*this);
    const Result found = reader->Run("SELECT replay FROM replays WHERE user_id = $1 AND song_id = $2",
                                     {Number(userId), songId});
    if (found.Rows() != 1) return std::nullopt;
    return found.Text(0, 0);
}

std::optional<SignRecord> PostgresStore::FindSign(int64_t userId) {
    ReadLease reader(*this);
    const Result found = reader->Run(
        "SELECT last_reward, last_time, last_time_before FROM signs WHERE user_id = $1", {Number(userId)});
    if (found.Rows() != 1) return std::nullopt;
    return SignRecord{found.Int(0, 0), found.OptionalInt(0, 1), found.OptionalInt(0, 2)};
}

bool PostgresStore::SaveSign(int64_t userId, const SignRecord& sign) {
    // An absent time is stored as NULL and comes back from FindSign as nullopt, so it stays
    // distinct from time 0.
    const auto orNull = [](const std::optional<int64_t>& v) { return v ? Param(Number(*v)) : Param(); };
    return Write([&](Connection& c) {
        return c
            .Run(
                "INSERT INTO signs(user_id, last_reward, last_time, last_time_before) VALUES($1, $2, $3, $4) "
                "ON CONFLICT(user_id) DO UPDATE SET last_reward = excluded.last_reward, "
                "last_time = excluded.last_time, last_time_before = excluded.last_time_before",
                {Number(userId), Number(sign.lastReward), orNull(sign.lastTime), orNull(sign.lastTimeBefore)})
            .Ok();
    });
}

std::optional<LevelRecord> PostgresStore::FindLevel(int64_t userId) {
    ReadLease reader(*this);
    const Result found =
        reader->Run("SELECT get_start, get_level FROM levels WHERE user_id = $1", {Number(userId)});
    if (found.Rows() != 1) return std::nullopt;
    return LevelRecord{found.Int(0, 0), found.Int(0, 1)};
}

bool PostgresStore::SaveLevel(int64_t userId, const LevelRecord& level) {
    return Write([&](Connection& c) {
        return c
            .Run(
                "INSERT INTO levels(user_id, get_start, get_level) VALUES($1, $2, $3) "
                "ON CONFLICT(user_id) DO UPDATE SET get_start = excluded.get_start, "
                "get_level = excluded.get_level",
                {Number(userId), Number(level.getStart), Number(level.getLevel)})
            .Ok();
    });
}

// Reads the stored best behind each record and its user's total, in the order of records. The
// record's own point is not used: the table may hold a better one.
std::optional<std::vector<StoredBest>> PostgresStore::Bests(const std::vector<ScoreRecord>& records) {
    std::vector<int64_t> users;
    std::vector<std::string> songs;
    for (const ScoreRecord& r : records) {
        users.push_back(r.userId);
        songs.push_back(r.songId);
    }
    ReadLease reader(*this);
    // WITH ORDINALITY numbers the input pairs from 1, and i carries that place through the joins,
    // as rows may come back in any order. A repeated pair keeps an i of its own, and t sums each
    // user's scores over all songs.
    const Result found = reader->Run(
        "SELECT q.i, s.user_id, s.point, s.seq, t.total, t.reached "
        "FROM unnest($1::bigint[], $2::text[]) WITH ORDINALITY AS q(u, s, i) "
        "JOIN scores s ON s.user_id = q.u AND s.song_id = q.s "
        "JOIN (SELECT user_id, sum(point)::bigint AS total, max(seq) AS reached FROM scores "
        "      WHERE user_id = ANY($1::bigint[]) GROUP BY user_id) t ON t.user_id = q.u",
        {IntArray(users), TextArray(songs)});
    // The joins drop a pair with no stored score, so fewer rows than records means that one is
    // missing, and the whole call gives nullopt.
    if (!found.Ok() || found.Rows() != static_cast<int>(records.size())) return std::nullopt;
    std::vector<StoredBest> bests(records.size());
    for (int row = 0; row < found.Rows(); ++row) {
        const int64_t userId = found.Int(row, 1);
        StoredBest& best = bests[static_cast<size_t>(found.Int(row, 0) - 1)];
        best.song = RankKey{found.Int(row, 2), static_cast<uint64_t>(found.Int(row, 3)), userId};
        best.total = RankKey{found.Int(row, 4), static_cast<uint64_t>(found.Int(row, 5)), userId};
    }
    return bests;
}

std::optional<BoardPage> PostgresStore::Page(const BoardName& board, std::optional<int64_t> userId,
                                             size_t skip, size_t limit) {
    const std::string relation = BoardRelation(board.kind);
    // The song is always $1 so that the statement text is one per board kind.
    const std::string songFilter = board.kind == BoardKind::Song ? "" : "WHERE $1::text IS NOT NULL";
    const std::string page = "SELECT user_id, value, tie FROM (" + relation + ") b " + songFilter +
                             " ORDER BY value DESC, tie, user_id OFFSET $2 LIMIT $3";
    // Counts the entries ahead of the user by the page's own order: higher value, then smaller
    // tie, then lower id. The leader has 0 ahead, which is why 1 is added to make the rank.
    const std::string own =
        "WITH b AS (" + relation +
        ") SELECT m.value, (SELECT count(*) FROM b WHERE b.value > m.value OR "
        "(b.value = m.value AND (b.tie < m.tie OR (b.tie = m.tie AND b.user_id < m.user_id)))) "
        "FROM b m WHERE m.user_id = $2 AND $1::text IS NOT NULL";
    BoardPage result;
    ReadLease reader(*this);
    const Result rows = reader->Run(page.c_str(), {board.songId, Number(static_cast<int64_t>(skip)),
                                                   Number(static_cast<int64_t>(limit))});
    if (!rows.Ok()) return std::nullopt;
    for (int row = 0; row < rows.Rows(); ++row) {
        result.rows.push_back(
            RankKey{rows.Int(row, 1), static_cast<uint64_t>(rows.Int(row, 2)), rows.Int(row, 0)});
    }
    // A user with no entry on the board gets no row, and result.own keeps its initial value.
    if (userId) {
        const Result mine = reader->Run(own.c_str(), {board.songId, Number(*userId)});
        if (!mine.Ok()) return std::nullopt;
        if (mine.Rows() == 1) result.own = Standing{mine.Int(0, 0), mine.Int(0, 1) + 1};
    }
    return result;
}

// Unlike Page, this delivers keys in no set order, so a visitor that needs rank order sorts them.
// The vector it is given is cleared and reused, so it copies what it keeps.
bool PostgresStore::ForEachKey(const BoardName& board,
                               const std::function<void(const std::vector<RankKey>&)>& visit) {
    const std::string sql = std::string("SELECT user_id, value, tie FROM (") + BoardRelation(board.kind) +
                            ") b" + (board.kind == BoardKind::Song ? "" : " WHERE $1::text IS NOT NULL");
    std::vector<RankKey> chunk;
    ReadLease reader(*this);
    const bool ok = reader->Stream(sql, {board.songId}, [&](const Result& row) {
        chunk.push_back(RankKey{row.Int(0, 1), static_cast<uint64_t>(row.Int(0, 2)), row.Int(0, 0)});
        if (chunk.size() == KeyChunk) {
            visit(chunk);
            chunk.clear();
        }
    });
    // The partly filled last chunk goes out only after a complete read; full chunks may already
    // have been visited when the result is false.
    if (ok && !chunk.empty()) visit(chunk);
    return ok;
}

}  // namespace server
