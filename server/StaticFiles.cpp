/*
 * Turns a request path and Range header into a reply holding a file's bytes, the whole file or one
 * part. The constructor fixes the canonical root once; after that each request passes through
 * ContainedFile, which settles the file, and ChooseRange, which settles the part. The body is read
 * into memory in full before the reply goes out, so a failure at any step can still become a 404,
 * 416 or 500.
 */
#include "server/StaticFiles.h"

#include <cstdint>
#include <fstream>

#include "server/ByteRange.h"
#include "server/ContainedFile.h"
#include "server/MediaType.h"
#include "server/Reply.h"

namespace server {

StaticFiles::StaticFiles(const std::filesystem::path& folder)
    : root(CanonicalFolder(folder, "static folder")) {}

HttpReply StaticFiles::Serve(const std::string& path, const std::string& rangeHeader) const {
    // The leading slash is dropped so that the rest names a file relative to root.
    const std::string relative = path.empty() ? path : path.substr(1);
    const auto file = ContainedFile(root, relative);
    if (!file) return ToHttp(Failure(404, "not found"));
    std::error_code error;
    const uint64_t size = std::filesystem::file_size(*file, error);
    std::ifstream in(*file, std::ios::binary);
    // The size means nothing when error is set, so both checks come before its first use.
    if (error || !in) return ToHttp(Failure(500, "server error"));

    HttpReply reply{200, MediaType(*file), {}, {{"Accept-Ranges", "bytes"}}};
    const RangeChoice range = ChooseRange(rangeHeader, size);
    if (range.kind == RangeChoice::Kind::Unsatisfiable) {
        HttpReply refused = ToHttp(Failure(416, "range not satisfiable"));
        refused.headers.emplace_back("Content-Range", "bytes */" + std::to_string(size));
        return refused;
    }
    uint64_t first = 0;
    uint64_t count = size;
    if (range.kind == RangeChoice::Kind::Part) {
        first = range.first;
        // Both ends of a range are inclusive: 0 to 499 is 500 bytes.
        count = range.last - range.first + 1;
        reply.status = 206;
        reply.headers.emplace_back("Content-Range", "bytes " + std::to_string(range.first) + "-" +
                                                        std::to_string(range.last) + "/" +
                                                        std::to_string(size));
    }
    reply.body.resize(count);
    in.seekg(static_cast<std::streamoff>(first));
    in.read(reply.body.data(), static_cast<std::streamsize>(count));
    // A file that shrank since its size was taken gives fewer bytes than the headers announce, so
    // the reply is dropped for a 500.
    if (static_cast<uint64_t>(in.gcount()) != count) return ToHttp(Failure(500, "server error"));
    return reply;
}

}  // namespace server
