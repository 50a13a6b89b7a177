#pragma once
// The log lines written while it lives, kept off stderr. Lines may come from the ad
// network's thread, so the list is guarded.

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

class LogLines {
public:
    LogLines() {
        engine::SetLogToStderr(false);
        id = engine::AddLogObserver([this](engine::LogLevel level, std::string_view message) {
            std::lock_guard lock(mutex);
            (level == engine::LogLevel::Error ? errors : lines).emplace_back(message);
        });
    }
    ~LogLines() {
        engine::RemoveLogObserver(id);
        engine::SetLogToStderr(true);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    // How many log and warning lines are exactly `line`.
    int Count(const std::string& line) const {
        std::lock_guard lock(mutex);
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    std::vector<std::string> Errors() const {
        std::lock_guard lock(mutex);
        return errors;
    }

private:
    mutable std::mutex mutex;
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    int id = 0;
};
