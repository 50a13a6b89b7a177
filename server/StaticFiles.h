#pragma once
// Files of one folder, served as they are: nothing outside it (no "..", no links leading
// out), the content type from the name, and at most one byte range.

#include <filesystem>
#include <string>

#include "server/HttpMessage.h"

namespace server {

class StaticFiles {
public:
    // A folder that does not exist serves nothing (and says so in the log).
    explicit StaticFiles(const std::filesystem::path& folder);

    // The file at the decoded request path; rangeHeader is the request's Range header or empty.
    // 404 for anything that is not a regular file inside the folder.
    HttpReply Serve(const std::string& path, const std::string& rangeHeader) const;

private:
    std::filesystem::path root;  // canonical; empty when the folder is missing
};

}  // namespace server
