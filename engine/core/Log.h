#pragma once
// The engine log: plain UTF-8 lines at three levels, to stderr and to a log file.

#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Log, Warning, Error };

// Write one line at the given level.
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Also append every line to this file (created with its folder); empty path stops it.
void SetLogFile(const std::filesystem::path& file);
// Turn the stderr copy on or off (tests that expect errors keep the output quiet).
void SetLogToStderr(bool enabled);
// Lines below this level stay off stderr (the file and the observers still get them); Log,
// every line, unless set.
void SetStderrLevel(LogLevel lowest);

// Observers see every line; tests use one to check what was reported.
using LogObserver = std::function<void(LogLevel, std::string_view)>;
int AddLogObserver(LogObserver observer);
void RemoveLogObserver(int id);

}  // namespace engine
