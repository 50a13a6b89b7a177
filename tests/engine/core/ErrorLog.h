#pragma once
// Collects the error lines logged while it lives and keeps them off stderr.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine::test {

class ErrorLog {
public:
    ErrorLog() {
        SetLogToStderr(false);
        id = AddLogObserver([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) lines.emplace_back(line);
        });
    }
    ~ErrorLog() {
        RemoveLogObserver(id);
        SetLogToStderr(true);
    }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::vector<std::string> lines;

private:
    int id = 0;
};

}  // namespace engine::test
