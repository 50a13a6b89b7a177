#pragma once
// The server's log: one line per call to stderr, whole lines even from many threads; and files
// that lines are appended to the same way (the request log).

#include <memory>
#include <string>
#include <string_view>

namespace server {

void LogLine(std::string_view line);

// A file open for appending lines, one write(2) each; closed with the object.
class LogFile {
public:
    // Opens (creating, readable by the owner and the group) the file; null with the reason in
    // error when it cannot.
    static std::unique_ptr<LogFile> Open(const std::string& path, std::string& error);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void Write(std::string_view line) const;

private:
    explicit LogFile(int descriptor) : fd(descriptor) {}
    const int fd;
};

}  // namespace server
