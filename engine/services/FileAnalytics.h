#pragma once
// Analytics written as JSON lines appended to a file: {"time": UTC ISO 8601 text,
// "event": name, "value": text, or null when the event has none}; the start of the
// service also carries its "key".

#include <chrono>
#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/services/Analytics.h"

namespace engine {

class FileAnalytics : public Analytics {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Appends to file (created with its folder); clock gives each record's time.
    explicit FileAnalytics(std::filesystem::path file, Clock clock = std::chrono::system_clock::now);
    ~FileAnalytics() override;
    FileAnalytics(const FileAnalytics&) = delete;
    FileAnalytics& operator=(const FileAnalytics&) = delete;

    // Recorded as "Start" with the channel and the application key (an identifier every
    // copy of the game carries, not a secret).
    void Start(std::string_view appKey, std::string_view channel) override;
    // Recorded as "SetLogEnabled" ("true"/"false"); while on, every record is also logged.
    void SetLogEnabled(bool enabled) override;
    // Recorded as "BeginPage" with the page.
    void BeginPage(std::string_view page) override;
    void Event(std::string_view name, std::string_view value = {}) override;

private:
    void Append(std::string_view event, std::string_view value, std::string_view key = {});

    std::filesystem::path file;
    Clock clock;
    int out = -1;  // appended to; -1 once it cannot be
    bool logEnabled = false;
};

}  // namespace engine
