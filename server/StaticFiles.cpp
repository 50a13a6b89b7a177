/*
 * Turns a request path into a reply holding a file's bytes, read whole into memory. The
 * constructor settles the root once; Serve then resolves the path below it, checks the result,
 * picks the byte range and reads just that part. Serve changes no member, so the root is all that
 * calls share. When the constructor could not resolve the folder, the root stays empty and each
 * request gets a 404.
 */
#include "server/StaticFiles.h"

#include <cstdint>
#include <fstream>

#include "server/ByteRange.h"
#include "server/Reply.h"
#include "server/ServerLog.h"

namespace server {

namespace {

const char* ContentType(const std::filesystem::path& file) {
    // The match is case-sensitive and sees the last extension alone: "a.txt.png" is a PNG, while
    // "a.PNG" falls through to the general type.
    const std::string ext = file.extension().string();
    if (ext == ".xml") return "application/xml";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".json") return JsonType;
    if (ext == ".png") return "image/png";
    if (ext == ".gif") return "image/gif";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    return "application/octet-stream";
}

// True when path lies inside root (both canonical).
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root) {
    // Compares whole path components, not characters: with root /srv/www, the path /srv/www2/a
    // fails at "www2", where a plain prefix test would pass.
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (p == path.end() || *p != *r) return false;
    }
    // The root itself does not count as inside, since nothing is left of the path after it.
    return p != path.end();
}

std::filesystem::path CanonicalFolder(const std::filesystem::path& dir) {
    std::error_code error;
    auto canonical = std::filesystem::canonical(dir, error);
    if (error || !std::filesystem::is_directory(canonical, error)) {
        LogLine("fourbeat-server: static folder " + dir.string() + " not found; no files are served");
        return {};
    }
    return canonical;
}

}  // namespace

StaticFiles::StaticFiles(const std::filesystem::path& folder) : root(CanonicalFolder(folder)) {}

HttpReply StaticFiles::Serve(const std::string& path, const std::string& rangeHeader) const {
    // Drops the leading slash, because joining the root with an absolute path would discard the
    // root.
    const std::string relative = path.empty() ? path : path.substr(1);
    if (root.empty() || relative.empty() || relative.find('\0') != std::string::npos) {
        return ToHttp(Failure(404, "not found"));
    }
    // Resolve every "..", "." and link, then insist the result is still below the folder.
    std::error_code error;
    const auto file = std::filesystem::weakly_canonical(root / relative, error);
    if (error || !IsInside(file, root) || !std::filesystem::is_regular_file(file, error)) {
        return ToHttp(Failure(404, "not found"));
    }
    const uint64_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in) return ToHttp(Failure(500, "server error"));

    HttpReply reply{200, ContentType(file), {}, {{"Accept-Ranges", "bytes"}}};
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
        // Both ends are inclusive: bytes 0 to 99 are 100 bytes.
        count = range.last - range.first + 1;
        reply.status = 206;
        reply.headers.emplace_back("Content-Range", "bytes " + std::to_string(range.first) + "-" +
                                                        std::to_string(range.last) + "/" +
                                                        std::to_string(size));
    }
    reply.body.resize(count);
    in.seekg(static_cast<std::streamoff>(first));
    in.read(reply.body.data(), static_cast<std::streamsize>(count));
    // A file that shrank after its size was taken yields too few bytes; an error is better than a
    // body that contradicts its Content-Range.
    if (static_cast<uint64_t>(in.gcount()) != count) return ToHttp(Failure(500, "server error"));
    return reply;
}

}  // namespace server
