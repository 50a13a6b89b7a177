/*
 * Runs real PostgreSQL and Redis processes for tests: finds the programs, forks and executes them
 * with a socket in a temporary folder, and polls until they answer. ChildProcess owns one pid and
 * does the signalling and reaping; both servers hold one and replace it in Start. A test can call
 * Kill and then Start on the same object: PostgreSQL comes back with its data folder, Redis comes
 * back empty.
 */
#include "tests/server/StoreProcesses.h"

#include <fcntl.h>
#include <grp.h>
#include <hiredis/hiredis.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace server_test {

namespace {

namespace fs = std::filesystem;

// The installed PostgreSQL's programs: Debian keeps them per version, off the PATH.
fs::path PostgresBin() {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
        if (fs::exists(entry.path() / "bin" / "postgres")) found.push_back(entry.path() / "bin");
    }
    if (!found.empty()) return *std::max_element(found.begin(), found.end());
    return {};
}

fs::path OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // With no colon left, end becomes the string's length, so the last piece is tried too. For
    // "/usr/bin:/bin" the pieces are 0 to 8 and 9 to 13; then start is 14 and the loop ends.
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// Waits up to 30 s for check to hold.
template <typename Check>
bool WaitFor(Check check) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
        if (check()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// With TCP off the number only names the socket file in the server's own folder, so servers in
// different folders can share it.
constexpr const char* PostgresPort = "5432";

// Whether a user other than the owner may pass through every folder on the way to path.
bool OthersReach(const fs::path& path) {
    for (fs::path at = path; !at.empty(); at = at.parent_path()) {
        const auto perms = fs::status(at).permissions();
        if ((perms & fs::perms::others_exec) == fs::perms::none) return false;
        // The parent of "/" is "/" itself, so without this the loop would not end.
        if (at == at.root_path()) break;
    }
    return true;
}

// A new folder, where other users reach it when asked to.
fs::path NewFolder(bool forOthers) {
    std::vector<fs::path> bases{fs::temp_directory_path()};
    if (forOthers) bases.insert(bases.end(), {"/var/tmp", "/dev/shm"});
    for (const fs::path& base : bases) {
        if (forOthers && !OthersReach(base)) continue;
        // mkdtemp fills in the X's in place and makes the folder for its owner alone, which is why
        // the PostgreSQL constructor hands it over with chown under root.
        std::string pattern = (base / "fourbeat-pg-XXXXXX").string();
        if (mkdtemp(pattern.data())) return pattern;
    }
    return {};
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& args, const fs::path& log, uid_t uid, gid_t gid) {
    // Built before the fork, so the child allocates nothing: a lock held by another thread at the
    // fork would stay held in the child. execv also wants writable, null-terminated arguments.
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid = fork();
    if (pid != 0) return;
    // Opened before the switch of user, so a child running as another user can still write to a
    // log it could not open itself.
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    // Its own process group, so that a signal meant for the test runner never reaches it.
    setpgid(0, 0);
    // The test's folder may be closed to the user it runs as.
    if (chdir("/") != 0) _exit(126);
    // Groups and gid go first, since setuid gives up the right to change them. A uid of 0 keeps
    // the current user, as Redis asks.
    if (getuid() == 0 && uid != 0 && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
        _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
}

ChildProcess::~ChildProcess() {
    if (pid > 0) Stop(SIGKILL);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : pid(other.pid) {
    other.pid = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        if (pid > 0) Stop(SIGKILL);
        pid = other.pid;
        other.pid = -1;
    }
    return *this;
}

int ChildProcess::Stop(int signal) {
    // kill with a pid of -1 would signal every process this user may signal, so an empty object
    // must stop here.
    if (pid <= 0) return -1;
    kill(pid, signal);
    return Wait();
}

int ChildProcess::Wait() {
    if (pid <= 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // The child is reaped and the system may reuse its number, so it must not be signalled again.
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string PostgresServer::Missing() {
    return PostgresBin().empty() ? "PostgreSQL (initdb, postgres) is not installed; scripts/setup installs it"
                                 : "";
}

PostgresServer::PostgresServer() : binDir(PostgresBin()) {
    if (binDir.empty()) return;
    folder = NewFolder(getuid() == 0);
    if (folder.empty()) return;
    if (getuid() == 0) {
        const passwd* user = getpwnam("postgres");
        if (user == nullptr) user = getpwnam("nobody");
        if (user == nullptr) return;
        uid = user->pw_uid;
        gid = user->pw_gid;
        if (chown(folder.c_str(), uid, gid) != 0) return;
    }
    ChildProcess init({Binary("initdb"), "-D", (folder / "data").string(), "-U", "fourbeat", "-A", "trust",
                       "--no-sync", "-E", "UTF8", "--locale=C"},
                      folder / "initdb.log", uid, gid);
    if (init.Wait() != 0) return;
    ready = Start();
}

PostgresServer::~PostgresServer() {
    // SIGINT: a fast shutdown that ends every session.
    if (process.Running()) process.Stop(SIGINT);
    std::error_code ignored;
    // Stop has waited for the server to exit before its folder goes.
    if (!folder.empty()) fs::remove_all(folder, ignored);
}

std::string PostgresServer::Binary(const std::string& name) const {
    return (binDir / name).string();
}

bool PostgresServer::Start() {
    process = ChildProcess({Binary("postgres"), "-D", (folder / "data").string(), "-k", folder.string(), "-c",
                            "listen_addresses=", "-p", PostgresPort, "-c", "max_connections=200"},
                           folder / "postgres.log", uid, gid);
    const std::string info = Conninfo("postgres");
    // A server still starting, or recovering after Kill, answers with a rejection, so the wait
    // goes on until it takes connections.
    return WaitFor([&] { return PQping(info.c_str()) == PQPING_OK; });
}

void PostgresServer::Kill() {
    process.Stop(SIGKILL);
    // The server's children hold the shared memory until they notice their parent is gone.
    WaitFor([&] { return PQping(Conninfo("postgres").c_str()) == PQPING_NO_RESPONSE; });
    // No response only shows that nobody accepts on the socket; the children can outlive that
    // briefly, and Start needs them gone.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

std::string PostgresServer::Conninfo(const std::string& database) const {
    return "host=" + folder.string() + " port=" + PostgresPort + " user=fourbeat dbname=" + database;
}

bool PostgresServer::CreateDatabase(const std::string& name) {
    // The name is the test's own, made of letters and digits.
    PGconn* conn = PQconnectdb(Conninfo("postgres").c_str());
    // An unquoted name folds to lower case, while Conninfo passes it on as given, so the name has
    // to be lower case for both to agree.
    PGresult* result = PQexec(conn, ("CREATE DATABASE " + name).c_str());
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    PQfinish(conn);
    return ok;
}

std::string PostgresServer::Query(const std::string& database, const std::string& sql) {
    PGconn* conn = PQconnectdb(Conninfo(database).c_str());
    PGresult* result = PQexec(conn, sql.c_str());
    std::string value;
    // Copied out before PQclear frees the result; a null value also reads as "".
    if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0) value = PQgetvalue(result, 0, 0);
    PQclear(result);
    PQfinish(conn);
    return value;
}

std::string RedisServer::Missing() {
    return OnPath("redis-server").empty() || OnPath("redis-cli").empty()
               ? "redis-server and redis-cli are not installed; scripts/setup installs them"
               : "";
}

std::string RedisServer::Cli() {
    return OnPath("redis-cli").string();
}

RedisServer::RedisServer() {
    ready = !OnPath("redis-server").empty() && !folder.Path().empty() && Start();
}

std::string RedisServer::Address() const {
    return (folder / "redis.sock").string();
}

bool RedisServer::Start() {
    // Port 0 turns TCP off, and with neither snapshots nor an append-only file a restart finds
    // nothing to load. The zero ids keep the current user, even root.
    process = ChildProcess(
        {OnPath("redis-server").string(), "--port", "0", "--unixsocket", Address(), "--unixsocketperm", "700",
         "--save", "", "--appendonly", "no", "--dir", folder.Path().string()},
        folder / "redis.log", 0, 0);
    return WaitFor([&] {
        redisContext* c = redisConnectUnix(Address().c_str());
        bool ok = c != nullptr && c->err == 0;
        if (ok) {
            auto* reply = static_cast<redisReply*>(redisCommand(c, "PING"));
            ok = reply != nullptr && reply->type == REDIS_REPLY_STATUS;
            freeReplyObject(reply);
        }
        redisFree(c);
        return ok;
    });
}

void RedisServer::Kill() {
    process.Stop(SIGKILL);
    std::error_code ignored;
    fs::remove(Address(), ignored);
}

}  // namespace server_test
