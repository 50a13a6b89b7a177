#include "server/ServerLog.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace server {

void LogLine(std::string_view line) {
    std::string text(line);
    text += '\n';
    // One write(2) per line, not stdio's: the kernel keeps a line whole, and no lock of this
    // process is held, and waited for by every other thread, while the line goes out.
    for (size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        done += static_cast<size_t>(wrote);
    }
}

}  // namespace server
