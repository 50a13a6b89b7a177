#pragma once
// Collects the lines logged while it lives, by level, and keeps them off stderr. Lines may
// come from other threads (SDK callbacks): Contains, Count and Errors lock; read the lists
// directly only once no other thread logs.

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

class LogCapture {
public:
    LogCapture() {
        engine::SetLogToStderr(false);
        id = engine::AddLogObserver([this](engine::LogLevel level, std::string_view message) {
            std::lock_guard lock(mutex);
            switch (level) {
                case engine::LogLevel::Log:
                    logs.emplace_back(message);
                    break;
                case engine::LogLevel::Warning:
                    warnings.emplace_back(message);
                    break;
                case engine::LogLevel::Error:
                    errors.emplace_back(message);
                    break;
            }
        });
    }
    ~LogCapture() {
        engine::RemoveLogObserver(id);
        engine::SetLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether any line at any level contains text.
    bool Contains(std::string_view text) const {
        std::lock_guard lock(mutex);
        for (const auto* list : {&logs, &warnings, &errors})
            for (const std::string& line : *list)
                if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // How many lines at any level are exactly `line`.
    int Count(std::string_view line) const {
        std::lock_guard lock(mutex);
        int count = 0;
        for (const auto* list : {&logs, &warnings, &errors})
            count += static_cast<int>(std::count(list->begin(), list->end(), line));
        return count;
    }
    // A copy of the error lines so far.
    std::vector<std::string> Errors() const {
        std::lock_guard lock(mutex);
        return errors;
    }

    std::vector<std::string> logs;      // log level
    std::vector<std::string> warnings;  // warning level
    std::vector<std::string> errors;    // error level

private:
    mutable std::mutex mutex;
    int id = 0;
};
