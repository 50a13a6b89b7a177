#include "server/ServerLog.h"

#include <cstdio>
#include <string>

namespace server {

void LogLine(std::string_view line) {
    std::string text(line);
    text += '\n';
    // One fwrite per line: stdio locks the stream, so lines never interleave.
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace server
