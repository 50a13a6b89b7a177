#pragma once
// One run of the fourbeat-server binary; its output is collected on a thread of its own so
// that the server never blocks on a full pipe.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

class ServerProcess {
public:
    ServerProcess(const std::string& binary, const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::vector<std::string> copies = args;
        std::string program = binary;
        std::vector<char*> argv{program.data()};
        for (std::string& arg : copies) argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            dup2(fds[1], STDERR_FILENO);
            close(fds[0]);
            close(fds[1]);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            outputEnded = true;
            return;
        }
        reader = std::thread([this, fd = fds[0]] { Read(fd); });
    }
    // Kills a server still running.
    ~ServerProcess() {
        if (pid > 0 && !exited) {
            kill(pid, SIGKILL);
            Wait();
        }
        if (reader.joinable()) reader.join();
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // The port from the server's "listening" line; 0 when it ended or never said so in time.
    int Port() {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(20), [this] { return port != 0 || outputEnded; });
        return port;
    }
    // The signal, then the exit code (-1 when it did not exit normally).
    int Stop(int signal = SIGTERM) {
        if (pid <= 0) return -1;
        if (!exited) kill(pid, signal);
        return Wait();
    }
    // The exit code once the process has ended (-1 when it did not exit normally).
    int Wait() {
        if (pid <= 0) return -1;
        if (!exited) waitpid(pid, &status, 0);
        exited = true;
        if (reader.joinable()) reader.join();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() {
        std::lock_guard lock(mutex);
        return output;
    }

private:
    void Read(int fd) {
        static const std::regex listening(R"(listening on 127\.0\.0\.1:(\d+))");
        char buffer[4096];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof(buffer))) > 0) {
            std::lock_guard lock(mutex);
            output.append(buffer, static_cast<size_t>(n));
            std::smatch match;
            if (port == 0 && std::regex_search(output, match, listening)) port = std::stoi(match[1]);
            changed.notify_all();
        }
        close(fd);
        std::lock_guard lock(mutex);
        outputEnded = true;
        changed.notify_all();
    }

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
