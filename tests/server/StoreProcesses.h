#pragma once
// A real PostgreSQL and a real Redis for one test, each in a temporary folder and reached
// through a Unix socket there, stopped with the test. initdb and postgres refuse to run as
// root, so under root they run as the unprivileged "postgres" user (else "nobody"), who is
// given the folder, made where that user can reach it (the temporary folder, else /var/tmp or
// /dev/shm). Missing() names what is not installed, for the test to skip.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace server_test {

// A child process with its output in a file; killed with the object.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& log, uid_t uid,
                 gid_t gid);
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;

    bool Running() const { return pid > 0; }
    // Sends the signal and waits; the exit status (-1 when it did not exit normally).
    int Stop(int signal);
    int Wait();

private:
    pid_t pid = -1;
};

class PostgresServer {
public:
    // Empty when initdb and postgres are installed, else what is missing.
    static std::string Missing();

    // Makes a cluster and starts it; check Ready.
    PostgresServer();
    ~PostgresServer();

    bool Ready() const { return ready; }
    // A connection string for the database (created by CreateDatabase, or "postgres").
    std::string Conninfo(const std::string& database) const;
    bool CreateDatabase(const std::string& name);
    // Runs one statement on the database; the first column of the first row, or "" on error.
    std::string Query(const std::string& database, const std::string& sql);
    // Stops at once (no clean shutdown), as a crash would.
    void Kill();
    // Starts again on the same folder; true once it takes connections.
    bool Start();

private:
    std::string Binary(const std::string& name) const;
    std::filesystem::path operator/(const std::string& name) const { return folder / name; }

    std::filesystem::path folder;  // removed with the object
    std::filesystem::path binDir;
    uid_t uid = 0;
    gid_t gid = 0;
    ChildProcess process;
    bool ready = false;
};

class RedisServer {
public:
    static std::string Missing();
    // The path of redis-cli.
    static std::string Cli();

    // Starts an empty Redis; check Ready.
    RedisServer();

    bool Ready() const { return ready; }
    // The socket's path, as fourbeat-server's --redis takes it.
    std::string Address() const;
    void Kill();
    // Starts again, empty.
    bool Start();

private:
    TempFolder folder;
    ChildProcess process;
    bool ready = false;
};

}  // namespace server_test
