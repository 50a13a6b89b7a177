#pragma once
// Collects the lines logged while it lives, by level, and keeps them off stderr.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

class LogCapture {
public:
    LogCapture() {
        engine::SetLogToStderr(false);
        id = engine::AddLogObserver([this](engine::LogLevel level, std::string_view message) {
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
        for (const auto* list : {&logs, &warnings, &errors})
            for (const std::string& line : *list)
                if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> logs;      // log level
    std::vector<std::string> warnings;  // warning level
    std::vector<std::string> errors;    // error level

private:
    int id = 0;
};
