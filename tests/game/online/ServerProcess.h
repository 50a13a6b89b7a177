#pragma once
// One run of the fourbeat-server binary on a free loopback port; its output is collected
// on a thread of its own so that the server never blocks on a full pipe.

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ServerProcess {
public:
    ServerProcess(const std::string& binary, const std::vector<std::string>& args);
    ~ServerProcess();  // kills a server still running
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // The port from the server's "listening" line; 0 when it ended or never said so in time.
    int Port();
    // SIGTERM, then the exit code (-1 when it did not exit normally).
    int Stop();
    std::string Output();

private:
    int Wait();

    pid_t pid = -1;
    bool exited = false;
    int status = 0;
    std::thread reader;
    std::mutex mutex;
    std::condition_variable changed;
    std::string output;
    bool outputEnded = false;
    int port = 0;
};
