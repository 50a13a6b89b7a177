/*
 * Starts the server as a child process with its output going into a pipe. A reader thread collects
 * that output and picks the port from it, while Port() waits on the shared condition variable. The
 * mutex guards output, port and outputEnded; pid, status and exited belong to the owning thread.
 */
#include "ServerProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>

ServerProcess::ServerProcess(const std::string& binary, const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    // execv wants writable, null-terminated pointers, so the strings are copied and must stay
    // alive until the fork.
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    std::string program = binary;
    argv.push_back(program.data());
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        execv(program.c_str(), argv.data());
        // Reached only if execv failed; _exit skips the parent's exit handlers.
        _exit(127);
    }
    // While the parent held this end open, the reader would never see the end of the output.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        outputEnded = true;
        return;
    }
    reader = std::thread([this, fd = fds[0]] {
        static const std::regex listening(R"(listening on 127\.0\.0\.1:(\d+))");
        char buffer[4096];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof(buffer))) > 0) {
            std::lock_guard lock(mutex);
            output.append(buffer, static_cast<size_t>(n));
            std::smatch match;
            // Searches all the output so far, as the line may arrive in two reads.
            if (port == 0 && std::regex_search(output, match, listening)) port = std::stoi(match[1]);
            changed.notify_all();
        }
        close(fd);
        std::lock_guard lock(mutex);
        outputEnded = true;
        changed.notify_all();
    });
}

ServerProcess::~ServerProcess() {
    if (pid > 0 && !exited) {
        kill(pid, SIGKILL);
        Wait();
    }
    if (reader.joinable()) reader.join();
}

int ServerProcess::Port() {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, std::chrono::seconds(20), [this] { return port != 0 || outputEnded; });
    return port;
}

int ServerProcess::Stop() {
    if (pid <= 0) return -1;
    if (!exited) kill(pid, SIGTERM);
    return Wait();
}

std::string ServerProcess::Output() {
    std::lock_guard lock(mutex);
    return output;
}

int ServerProcess::Wait() {
    // The child is reaped once; later calls reuse the stored status.
    if (!exited) waitpid(pid, &status, 0);
    exited = true;
    if (reader.joinable()) reader.join();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
