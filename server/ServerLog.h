#pragma once
// The server's log: one line per call to stderr, whole lines even from many threads.

#include <string_view>

namespace server {

void LogLine(std::string_view line);

}  // namespace server
