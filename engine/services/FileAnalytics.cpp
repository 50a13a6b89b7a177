/*
 * Records analytics calls as JSON, one object per line, at the end of a file. Each public call
 * passes through Append, which stamps the time from the given clock, copies the line to the log
 * when that is enabled, and writes it. A negative descriptor means recording is off: a failed open
 * or write leaves it so for the object's lifetime, while logging goes on.
 */
#include "engine/services/FileAnalytics.h"

#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/OwnFiles.h"

namespace engine {
namespace {

// UTC, ISO 8601 with milliseconds: "2026-01-31T12:00:00.250Z".
std::string IsoTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // Rounding down, not towards zero, keeps the time of day positive before 1970: 250 ms before
    // the epoch gives 1969-12-31 and 23:59:59.750.
    auto milliseconds = floor<std::chrono::milliseconds>(time);
    auto day = floor<days>(milliseconds);
    year_month_day date{day};
    hh_mm_ss clock{milliseconds - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

}  // namespace

FileAnalytics::FileAnalytics(std::filesystem::path file, Clock clock)
    : file(std::move(file)), clock(std::move(clock)) {
    // A bare file name has no parent folder to create.
    if (this->file.has_parent_path()) MakeOwnerFolder(this->file.parent_path());
    std::string reason;
    out = OpenAppendOnly(this->file, &reason);
    if (out < 0) LogError("Analytics file cannot be opened (" + reason + "); events are not recorded.");
}

FileAnalytics::~FileAnalytics() {
    if (out >= 0) close(out);
}

void FileAnalytics::Start(std::string_view appKey, std::string_view channel) {
    // The channel becomes the record's value; the app key gets a "key" field, which other events
    // lack.
    Append("Start", channel, appKey);
}

void FileAnalytics::SetLogEnabled(bool enabled) {
    // Set before the record is made, so that switching on is itself logged and switching off is
    // not.
    logEnabled = enabled;
    Append("SetLogEnabled", enabled ? "true" : "false");
}

void FileAnalytics::BeginPage(std::string_view page) {
    Append("BeginPage", page);
}

void FileAnalytics::Event(std::string_view name, std::string_view value) {
    Append(name, value);
}

void FileAnalytics::Append(std::string_view event, std::string_view value, std::string_view key) {
    // An empty value stays null in the record, so "value" is present in every line.
    nlohmann::json record = {{"time", IsoTime(clock())}, {"event", event}, {"value", nullptr}};
    if (!value.empty()) record["value"] = value;
    if (!key.empty()) record["key"] = key;
    // Invalid UTF-8 is replaced rather than failing the record.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Comes before the descriptor test, so events still reach the log when the file is unusable,
    // and before the newline is added.
    if (logEnabled) Log("analytics: " + line);
    if (out < 0) return;
    line += '\n';
    // Record and newline go out in one call. A short write counts as a failure just as -1 does.
    if (write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        LogError("Analytics file " + file.string() + " cannot be written; events are not recorded.");
        close(out);
        // Makes later calls return early and keeps the destructor from closing the descriptor
        // again.
        out = -1;
    }
}

}  // namespace engine
