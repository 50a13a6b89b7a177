/*
 * Turns each message into one prefixed line and sends it to stderr, the log file and the
 * observers. Write does the work; the level helpers and a failed SetLogFile go through it. They
 * share one process-wide state behind a mutex that is not recursive, so code holding it must not
 * log.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "engine/core/OwnFiles.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;  // the log may be written from SDK threads
    int file = -1;     // appended to; never a link or anything but a regular file
    bool toStderr = true;
    LogLevel stderrLevel = LogLevel::Log;
    int nextObserverId = 1;
    std::map<int, LogObserver> observers;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
        default:
            return "";
    }
}

}  // namespace

void Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::map<int, LogObserver> observers;
    {
        std::lock_guard lock(s.mutex);
        std::string line = std::string(Prefix(level)) + std::string(message) + "\n";
        // Relies on the enum order Log < Warning < Error: with stderrLevel at Warning, a Log line
        // is dropped here yet still reaches the file and the observers.
        if (s.toStderr && level >= s.stderrLevel) std::fputs(line.c_str(), stderr);
        if (s.file >= 0 && write(s.file, line.data(), line.size()) < 0) {
            // A failed write ends file logging until SetLogFile opens a file again; stderr and the
            // observers carry on.
            close(s.file);
            s.file = -1;
        }
        // Copied so the callbacks run without the lock: an observer that calls back into the log
        // would otherwise deadlock.
        observers = s.observers;
    }
    for (auto& [id, observer] : observers) observer(level, message);
}

void Log(std::string_view message) {
    Write(LogLevel::Log, message);
}
void LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

void SetLogFile(const std::filesystem::path& file) {
    LogState& s = State();
    std::string reason;
    {
        std::lock_guard lock(s.mutex);
        if (s.file >= 0) close(s.file);
        // Reset before anything can return, so an empty path or a failed open leaves file logging
        // off rather than a closed descriptor in use.
        s.file = -1;
        if (file.empty()) return;
        MakeOwnerFolder(file.parent_path());
        s.file = OpenAppendOnly(file, &reason);
        if (s.file >= 0) return;
    }
    // Outside the lock: writing takes it again.
    LogError("cannot open the log file (" + reason + "); the log goes to stderr only");
}

void SetLogToStderr(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

void SetStderrLevel(LogLevel lowest) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrLevel = lowest;
}

int AddLogObserver(LogObserver observer) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextObserverId++;
    s.observers.emplace(id, std::move(observer));
    return id;
}

void RemoveLogObserver(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.observers.erase(id);
}

}  // namespace engine
