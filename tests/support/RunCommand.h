#pragma once
// Runs a shell command and collects its stdout; its stderr is dropped (wrap the command in
// parentheses with 2>&1 to read it too).

#include <stdio.h>
#include <sys/wait.h>

#include <array>
#include <string>
#include <utility>

// The exit status (-1 when it did not exit normally) and the command's stdout.
inline std::pair<int, std::string> RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return {-1, out};
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
