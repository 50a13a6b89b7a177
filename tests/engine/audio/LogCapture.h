#pragma once
// Counts the errors logged while it lives and keeps them off stderr.

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::test {

class LogCapture {
public:
    LogCapture() {
        SetLogToStderr(false);
        id = AddLogObserver([this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Error) errors.emplace_back(message);
        });
    }
    ~LogCapture() {
        RemoveLogObserver(id);
        SetLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors;

private:
    int id = 0;
};

}  // namespace engine::test
