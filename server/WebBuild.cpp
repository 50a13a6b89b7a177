#include "server/WebBuild.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <vector>

#include "common/Gzip.h"
#include "common/UrlSafeText.h"
#include "server/ContainedFile.h"
#include "server/MediaType.h"
#include "server/Reply.h"
#include "server/UrlCoding.h"

namespace server {

namespace {

constexpr std::string_view Prefix = "/play/";

// What says a file is unchanged since it was kept.
struct Stamp {
    uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    bool operator==(const Stamp&) const = default;
};

std::optional<Stamp> StampOf(const std::filesystem::path& file) {
    std::error_code error;
    Stamp stamp{std::filesystem::file_size(file, error), {}};
    if (error) return std::nullopt;
    stamp.modified = std::filesystem::last_write_time(file, error);
    if (error) return std::nullopt;
    return stamp;
}

// The program, its page, its script and its asset package are made together and change with
// every build under the same names: each use asks whether they changed (a 304 costs no bytes).
// Anything else (an icon, a picture) may be kept for an hour.
const char* CachingOf(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    for (const char* built : {".html", ".js", ".wasm", ".data"}) {
        if (ext == built) return "no-cache";
    }
    return "public, max-age=3600";
}

// A strong validator from the content: a rebuild that writes the same bytes keeps it.
std::string ContentTag(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    return fourbeat::Base64Url(std::string_view(reinterpret_cast<const char*>(digest), 18));
}

// For a file read from disk for each request: its size and time of change.
std::string StampTag(const Stamp& stamp) {
    return "s" + std::to_string(stamp.size) + "-" + std::to_string(stamp.modified.time_since_epoch().count());
}

std::string Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::vector<std::string> ListItems(std::string_view header) {
    std::vector<std::string> items;
    for (size_t start = 0; start <= header.size();) {
        const size_t end = std::min(header.find(',', start), header.size());
        if (std::string item = Trimmed(header.substr(start, end - start)); !item.empty())
            items.push_back(std::move(item));
        start = end + 1;
    }
    return items;
}

// Whether Accept-Encoding takes gzip: named (or "*" when gzip is not named) with a q above 0.
bool AcceptsGzip(std::string_view header) {
    std::optional<bool> named;
    bool any = false;
    for (const std::string& item : ListItems(header)) {
        const size_t semicolon = item.find(';');
        std::string coding = Trimmed(std::string_view(item).substr(0, semicolon));
        std::transform(coding.begin(), coding.end(), coding.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        bool wanted = true;
        if (semicolon != std::string::npos) {
            const std::string parameter = Trimmed(std::string_view(item).substr(semicolon + 1));
            // "q=0", "q=0.0", "q=0.000" refuse; any other weight takes.
            if (parameter.starts_with("q=") || parameter.starts_with("Q=")) {
                const std::string weight = parameter.substr(2);
                wanted = weight.find_first_not_of("0.") != std::string::npos;
            }
        }
        if (coding == "gzip" || coding == "x-gzip") named = wanted;
        if (coding == "*") any = wanted;
    }
    return named.value_or(any);
}

// If-None-Match holds the tag (compared weakly, as it must be) or "*".
bool Matches(std::string_view header, const std::string& tag) {
    for (std::string item : ListItems(header)) {
        if (item == "*") return true;
        if (item.starts_with("W/")) item.erase(0, 2);
        if (item == tag) return true;
    }
    return false;
}

// Emscripten's builds with threads start their workers from a script of this name.
bool ShipsWorkers(const std::filesystem::path& root) {
    std::error_code error;
    if (root.empty()) return false;
    for (const auto& item : std::filesystem::directory_iterator(root, error)) {
        if (item.path().filename().string().ends_with(".worker.js")) return true;
    }
    return false;
}

std::string MegaBytes(size_t bytes) {
    const size_t tenths = (bytes * 10 + 512 * 1024) / (1024 * 1024);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MiB";
}

}  // namespace

struct WebBuild::Entry {
    std::string key;  // the file's path
    Stamp stamp;
    std::once_flag loaded;
    std::shared_ptr<const std::string> plain;   // null: read from disk for each request
    std::shared_ptr<const std::string> packed;  // gzip; null when it saves little or does not fit
    std::string tag;                            // the validator, without quotes
    size_t held = 0;                            // bytes counted against the cache
};

WebBuild::WebBuild(const std::filesystem::path& folder, size_t bytes)
    : root(CanonicalFolder(folder, "web build")), cacheBytes(bytes), threads(ShipsWorkers(root)) {}

WebBuild::~WebBuild() = default;

bool WebBuild::Serves(std::string_view path) {
    return path == "/play" || path.starts_with(Prefix);
}

std::string WebBuild::Warm() {
    size_t files = 0;
    size_t plainBytes = 0;
    size_t packedBytes = 0;
    std::error_code error;
    if (!root.empty()) {
        for (auto it = std::filesystem::recursive_directory_iterator(root, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            const auto relative = std::filesystem::relative(it->path(), root, error).string();
            const auto file = ContainedFile(root, relative);
            if (error || !file) continue;
            if (const auto entry = Find(*file)) {
                ++files;
                plainBytes += entry->stamp.size;
                packedBytes += entry->packed ? entry->packed->size() : entry->stamp.size;
            }
        }
    }
    return "fourbeat-server: web build " + root.string() + " at " + std::string(Prefix) + ": " +
           std::to_string(files) + " files, " + MegaBytes(plainBytes) + " (" + MegaBytes(packedBytes) +
           " gzip); " +
           (threads ? "threads: sent cross-origin isolated" : "no threads, so no cross-origin isolation");
}

bool WebBuild::Reserve(Entry& entry, size_t bytes) {
    std::lock_guard lock(mutex);
    const auto it = entries.find(entry.key);
    if (it == entries.end() || it->second.get() != &entry || bytes > cacheBytes - held) return false;
    held += bytes;
    entry.held += bytes;
    return true;
}

void WebBuild::Release(Entry& entry) {
    std::lock_guard lock(mutex);
    const auto it = entries.find(entry.key);
    if (it == entries.end() || it->second.get() != &entry) return;
    held -= entry.held;
    entry.held = 0;
}

void WebBuild::Load(Entry& entry, const std::filesystem::path& file) {
    entry.tag = StampTag(entry.stamp);
    if (!Reserve(entry, entry.stamp.size)) return;
    std::string bytes(entry.stamp.size, '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Changed while it was read: read from disk until it settles.
    if (!in || in.peek() != std::char_traits<char>::eof() || StampOf(file) != entry.stamp)
        return Release(entry);
    entry.tag = ContentTag(bytes);
    std::string packed = Gzip::Pack(bytes);
    entry.plain = std::make_shared<const std::string>(std::move(bytes));
    // Kept only where it saves a tenth or more: packed pictures and music gain nothing.
    if (packed.size() * 10 <= entry.plain->size() * 9 && Reserve(entry, packed.size()))
        entry.packed = std::make_shared<const std::string>(std::move(packed));
}

std::shared_ptr<const WebBuild::Entry> WebBuild::Find(const std::filesystem::path& file) {
    const auto stamp = StampOf(file);
    if (!stamp) return nullptr;
    std::shared_ptr<Entry> entry;
    {
        std::lock_guard lock(mutex);
        auto& kept = entries[file.string()];
        if (kept && kept->stamp != *stamp) {
            held -= kept->held;
            kept.reset();
        }
        if (!kept) {
            kept = std::make_shared<Entry>();
            kept->key = file.string();
            kept->stamp = *stamp;
        }
        entry = kept;
    }
    // Requests that come while it loads wait for it, so it is read and packed once.
    std::call_once(entry->loaded, [&] { Load(*entry, file); });
    return entry;
}

HttpReply WebBuild::Serve(const HttpRequest& request) {
    if (request.path == "/play") {
        // Relative names in the page resolve against the folder, so the page lives at "/play/".
        const std::string_view target = OriginForm(request.target);
        const size_t query = target.find('?');
        const std::string location =
            std::string(Prefix) + (query == std::string_view::npos ? "" : std::string(target.substr(query)));
        return {301, "", "", {{"Location", location}}};
    }
    std::string relative = request.path.substr(Prefix.size());
    if (relative.empty()) relative = "index.html";
    const auto file = relative.ends_with('/') ? std::nullopt : ContainedFile(root, relative);
    const auto entry = file ? Find(*file) : nullptr;
    if (!entry) return ToHttp(Failure(404, "not found"));

    const bool gzip = entry->packed && AcceptsGzip(request.acceptEncoding);
    const std::string tag = "\"" + entry->tag + (gzip ? "-gz" : "") + "\"";
    HttpReply reply{200, MediaType(*file), "", {{"ETag", tag}, {"Cache-Control", CachingOf(*file)}}};
    if (entry->packed) reply.headers.emplace_back("Vary", "Accept-Encoding");
    if (threads) {
        reply.headers.emplace_back("Cross-Origin-Opener-Policy", "same-origin");
        reply.headers.emplace_back("Cross-Origin-Embedder-Policy", "require-corp");
    }
    if (Matches(request.ifNoneMatch, tag)) {
        reply.status = 304;
        reply.contentType.clear();
        return reply;
    }
    reply.headers.emplace_back("X-Content-Type-Options", "nosniff");
    if (gzip) reply.headers.emplace_back("Content-Encoding", "gzip");
    if (gzip) {
        reply.sharedBody = entry->packed;
    } else if (entry->plain) {
        reply.sharedBody = entry->plain;
    } else {
        reply.file = *file;
    }
    return reply;
}

}  // namespace server
