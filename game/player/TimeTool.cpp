/*
 * Logs a count of seconds and wraps it as a time point, without any zone shift.
 */
#include "game/player/TimeTool.h"

#include <string>

#include "engine/core/Log.h"

std::chrono::system_clock::time_point TimeTool::GetUnixDateTime(std::int64_t unix) {
    engine::Log("TimeTool: " + std::to_string(unix));
    return std::chrono::system_clock::time_point(std::chrono::seconds(unix));
}
