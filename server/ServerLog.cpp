#include "server/ServerLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace server {

namespace {

void WriteLine(int fd, std::string_view line) {
    std::string text(line);
    text += '\n';
    // One write(2) per line, not stdio's: the kernel keeps a line whole, and no lock of this
    // process is held, and waited for by every other thread, while the line goes out.
    for (size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        done += static_cast<size_t>(wrote);
    }
}

}  // namespace

void LogLine(std::string_view line) {
    WriteLine(STDERR_FILENO, line);
}

std::unique_ptr<LogFile> LogFile::Open(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0640);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<LogFile>(new LogFile(fd));
}

LogFile::~LogFile() {
    ::close(fd);
}

void LogFile::Write(std::string_view line) const {
    WriteLine(fd, line);
}

}  // namespace server
