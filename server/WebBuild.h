#pragma once
// The browser build of the game, served from one folder at /play/: its regular files only
// (nothing outside it, no listing), each read and gzip-packed once and kept while it is
// unchanged on disk, answered with its validator and caching rule.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/HttpMessage.h"

namespace server {

class WebBuild {
public:
    // cacheBytes bounds what is kept in memory: a file that does not fit is read from disk for
    // each request and sent as it is. A folder that does not exist serves nothing.
    WebBuild(const std::filesystem::path& folder, size_t cacheBytes);
    ~WebBuild();
    WebBuild(const WebBuild&) = delete;
    WebBuild& operator=(const WebBuild&) = delete;

    // Whether the decoded path is the build's: "/play" or anything under "/play/".
    static bool Serves(std::string_view path);
    // Reads and packs every file ahead of the first request; a line saying what is served.
    std::string Warm();
    // The answer to a GET of a path it Serves.
    HttpReply Serve(const HttpRequest& request);
    // A build made with threads needs the page cross-origin isolated; this one is told by the
    // worker script such a build ships beside its program.
    bool UsesThreads() const { return threads; }

private:
    struct Entry;

    // The kept entry for the file, read and packed on its first use after each change.
    std::shared_ptr<const Entry> Find(const std::filesystem::path& file);
    void Load(Entry& entry, const std::filesystem::path& file);
    // Counts bytes of the entry against the cache; false when they do not fit or the entry is
    // no longer the file's.
    bool Reserve(Entry& entry, size_t bytes);
    // Gives back what the entry holds, when it is still the file's.
    void Release(Entry& entry);

    const std::filesystem::path root;  // canonical; empty when the folder is missing
    const size_t cacheBytes;
    const bool threads;
    std::mutex mutex;  // guards the entries and the bytes held
    std::unordered_map<std::string, std::shared_ptr<Entry>> entries;
    size_t held = 0;
};

}  // namespace server
