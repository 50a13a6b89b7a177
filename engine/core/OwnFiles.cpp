/*
 * Reads, replaces and appends to files through POSIX descriptors, and makes folders private to
 * their owner. The file type is checked on the open descriptor, not the path, so what was checked
 * is what gets read or written. Failures come back as a return value, with a text in the optional
 * error string.
 */
#include "engine/core/OwnFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Reads errno, so call it right after the failing call, before a cleanup call can overwrite the
// value.
std::string Reason(const std::filesystem::path& file, const char* what) {
    return file.string() + ": " + what + " (" + std::strerror(errno) + ")";
}

// Loops because write may take only part of the bytes or be interrupted by a signal. Empty input
// succeeds without a write.
bool WriteAll(int fd, std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string* error) {
    // Non-blocking, so a FIFO in the file's place is refused instead of waited on.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        Fail(error, Reason(file, "cannot open"));
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> bytes;
    if (fstat(fd, &info) != 0) {
        Fail(error, Reason(file, "cannot inspect"));
    } else if (!S_ISREG(info.st_mode)) {
        Fail(error, file.string() + ": not a regular file");
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        Fail(error, file.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
    } else {
        // The size is checked again while reading: the file may grow after fstat.
        std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
        // The buffer has one byte more than fstat reported, which exposes growth past the limit:
        // with maxBytes and size both 100, a file that has grown fills all 101 bytes and is
        // refused below.
        std::size_t length = 0;
        bool failed = false;
        while (length < text.size()) {
            const ssize_t n = read(fd, text.data() + length, text.size() - length);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) failed = true;
            if (n <= 0) break;
            length += static_cast<std::size_t>(n);
        }
        if (failed) {
            Fail(error, Reason(file, "cannot read"));
        } else if (length > maxBytes) {
            Fail(error, file.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
        } else {
            // Drops the spare byte, and more if the file shrank after fstat.
            text.resize(length);
            bytes = std::move(text);
        }
    }
    close(fd);
    return bytes;
}

bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
    std::string pattern = file.string() + ".XXXXXX";
    // Fills in the X's within pattern, which from here on holds the real temporary name. Being in
    // the same folder keeps the rename on one file system, where it is atomic.
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);  // O_EXCL, mode 0600
    if (fd < 0) return Fail(error, Reason(file, "cannot create a temporary file beside"));
    // Flushed before the rename, so the final name is not given to contents that have yet to reach
    // the disk.
    bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    // close stands first in the condition so the descriptor is released even when writing failed.
    written = close(fd) == 0 && written;
    if (written && rename(pattern.c_str(), file.c_str()) == 0) return true;
    // Built before unlink, which may change errno.
    const std::string reason = Reason(file, "cannot write");
    unlink(pattern.c_str());
    return Fail(error, reason);
}

int OpenAppendOnly(const std::filesystem::path& file, std::string* error) {
    const int fd =
        open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
             S_IRUSR | S_IWUSR);
    // A link in the last path component fails here because of O_NOFOLLOW, as does a FIFO that
    // nobody is reading.
    if (fd < 0) {
        Fail(error, Reason(file, "cannot open for writing"));
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        Fail(error, file.string() + ": not a regular file");
        return -1;
    }
    // The mode given to open counts only when the file is created; this also narrows an existing
    // file, for example from 0644 to 0600.
    fchmod(fd, S_IRUSR | S_IWUSR);
    // Writes block as for any file; only the open had to be non-blocking.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The caller owns the descriptor and must close it.
    return fd;
}

bool MakeOwnerFolder(const std::filesystem::path& folder, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return Fail(error, folder.string() + ": cannot create (" + ec.message() + ")");
    if (!std::filesystem::is_directory(folder, ec)) return Fail(error, folder.string() + ": not a folder");
    // Replaces the mode of an existing folder too, so 0755 becomes 0700. Only the last folder is
    // changed; parents keep their modes.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    if (ec) return Fail(error, folder.string() + ": cannot restrict to the owner (" + ec.message() + ")");
    return true;
}

}  // namespace engine
