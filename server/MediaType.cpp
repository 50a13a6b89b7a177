/*
 * Matches a path's extension against a fixed table and returns a pointer to a static string, so
 * the caller frees nothing.
 */
#include "server/MediaType.h"

#include <string_view>

#include "server/Reply.h"

namespace server {

namespace {

struct Known {
    std::string_view extension;
    const char* type;
};

const Known KnownTypes[] = {
    {".xml", "application/xml"},
    {".txt", "text/plain; charset=utf-8"},
    {".json", JsonType},
    {".png", "image/png"},
    {".gif", "image/gif"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".svg", "image/svg+xml"},
    {".ico", "image/vnd.microsoft.icon"},
    {".webmanifest", "application/manifest+json"},
};

}  // namespace

const char* MediaType(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    // The match is exact, dot and case included: "a.json" finds its type, while "a.JSON" and a
    // name without an extension reach the default.
    for (const Known& known : KnownTypes) {
        if (ext == known.extension) return known.type;
    }
    return "application/octet-stream";
}

}  // namespace server
