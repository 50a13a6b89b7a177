#pragma once
// Collects the log lines written while it lives and keeps them off stderr.

#include <string>
#include <vector>

#include "engine/core/Log.h"

class LogCapture {
public:
    LogCapture() {
        engine::SetLogToStderr(false);
        id = engine::AddLogObserver([this](engine::LogLevel level, std::string_view message) {
            (level == engine::LogLevel::Error ? errors : lines).emplace_back(message);
        });
    }
    ~LogCapture() {
        engine::RemoveLogObserver(id);
        engine::SetLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether any line at any level contains text.
    bool Contains(const std::string& text) const {
        for (const auto* list : {&errors, &lines}) {
            for (const auto& line : *list) {
                if (line.find(text) != std::string::npos) return true;
            }
        }
        return false;
    }

    std::vector<std::string> errors;  // error level
    std::vector<std::string> lines;   // log and warning level

private:
    int id = 0;
};
