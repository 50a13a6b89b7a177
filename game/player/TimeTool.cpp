/*
 * Turns a count of seconds since the Unix epoch into a system clock time point.
 */
#include "game/player/TimeTool.h"

#include <string>

#include "engine/core/Log.h"

std::chrono::system_clock::time_point TimeTool::GetUnixDateTime(std::int64_t seconds) {
    engine::Log("TimeTool: " + std::to_string(seconds));
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}
