#include "server/ServerLog.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace server {

namespace {
std::atomic<bool> quietLog{false};
}

void LogLine(std::string_view line) {
    if (quietLog.load(std::memory_order_relaxed)) return;
    std::string text(line);
    text += '\n';
    // One fwrite per line: stdio locks the stream, so lines never interleave.
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void SetLogQuiet(bool quiet) {
    quietLog.store(quiet, std::memory_order_relaxed);
}

}  // namespace server
