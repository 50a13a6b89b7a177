// The browser build served at /play/: its files with their types, packed once for clients that
// take gzip, validators and caching rules, nothing outside its folder, a cache bounded in
// memory, and the game server's API no more open to other origins than before.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <string>

#include "FileText.h"
#include "common/Gzip.h"
#include "tests/server/ServerFixture.h"

namespace {

using server_test::ServerFixture;

// Replaces a file that exists. The temporary stream closes at the end of the statement, so the
// bytes are written out before the next step.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Numbered lines that pack well: Repeated("code ", 2) gives "code 0" and "code 1", each ending in
// a newline.
std::string Repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line + std::to_string(i) + "\n";
    return text;
}

// Bytes that no compressor shrinks, the same in every run.
std::string Noise(size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// Serves a small made-up build from a folder inside root. Its files cover what the tests tell
// apart: text that packs well, noise that does not, a subfolder, and links that stay inside or
// lead out. A test that needs other settings or files stops the server, changes them and starts it
// again.
class WebBuildTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        StopServer();
        web = root / "web";
        WriteFile(web / "index.html", "<!doctype html>" + Repeated("<p>fourbeat page line ", 200));
        WriteFile(web / "fourbeat.js", Repeated("var line = ", 2000));
        // The length is given because the literal starts with a zero byte, where a string made
        // from the bare pointer would end.
        WriteFile(web / "fourbeat.wasm", std::string("\0asm\1\0\0\0", 8) + Repeated("code ", 500));
        WriteFile(web / "fourbeat.data", Noise(64 * 1024));
        WriteFile(web / "icon.png", "\x89PNG\r\n\x1a\n" + Noise(100));
        WriteFile(web / "sub" / "more.js", Repeated("more ", 100));
        // This link stays inside the folder and must be served. The next two lead out, to a file
        // and to the whole parent folder, and must give 404.
        std::filesystem::create_symlink(web / "fourbeat.js", web / "link-in.js");
        std::filesystem::create_symlink(root / "secret.txt", web / "link-out.txt");
        std::filesystem::create_symlink(root, web / "outside");
        config.webDir = web;
        StartServer();
        // Otherwise the client would unpack gzip bodies itself, and the tests could not see the
        // bytes as sent.
        client->set_decompress(false);
    }

    httplib::Result Fetch(const std::string& path, httplib::Headers headers = {}) {
        return client->Get(path.c_str(), headers);
    }

    std::filesystem::path web;
};

TEST_F(WebBuildTest, EachFileComesWithItsTypeAndCachingRule) {
    struct Case {
        const char* path;
        const char* file;
        const char* type;
        const char* caching;
    };
    // "no-cache" lets a browser keep a copy but makes it ask again before each use, so a new build
    // shows at once. Only the icon may be reused unasked, for 3600 seconds, an hour.
    const Case cases[] = {
        {"/play/", "index.html", "text/html; charset=utf-8", "no-cache"},
        {"/play/index.html", "index.html", "text/html; charset=utf-8", "no-cache"},
        {"/play/fourbeat.js", "fourbeat.js", "text/javascript; charset=utf-8", "no-cache"},
        {"/play/fourbeat.wasm", "fourbeat.wasm", "application/wasm", "no-cache"},
        {"/play/fourbeat.data", "fourbeat.data", "application/octet-stream", "no-cache"},
        {"/play/icon.png", "icon.png", "image/png", "public, max-age=3600"},
        {"/play/sub/more.js", "sub/more.js", "text/javascript; charset=utf-8", "no-cache"},
        {"/play/link-in.js", "fourbeat.js", "text/javascript; charset=utf-8", "no-cache"},
    };
    for (const Case& c : cases) {
        const auto reply = Fetch(c.path);
        ASSERT_TRUE(reply) << c.path;
        EXPECT_EQ(reply->status, 200) << c.path;
        EXPECT_EQ(reply->body, FileText(web / c.file)) << c.path;
        EXPECT_EQ(reply->get_header_value("Content-Type"), c.type) << c.path;
        EXPECT_EQ(reply->get_header_value("Cache-Control"), c.caching) << c.path;
        EXPECT_EQ(reply->get_header_value("X-Content-Type-Options"), "nosniff") << c.path;
        EXPECT_FALSE(reply->has_header("Content-Encoding")) << c.path;
        // No threads in this build: no isolation asked of the page.
        EXPECT_FALSE(reply->has_header("Cross-Origin-Opener-Policy")) << c.path;
        EXPECT_FALSE(reply->has_header("Cross-Origin-Embedder-Policy")) << c.path;
    }
    // The folder's own address ends in "/", so that the page's relative names resolve in it.
    for (const auto& [asked, location] :
         {std::pair{"/play", "/play/"}, {"/play?autoplay=1", "/play/?autoplay=1"}}) {
        // The client does not follow redirects by default, so the 301 itself is seen. From "/play"
        // the page's "fourbeat.js" would resolve to "/fourbeat.js"; the query has to survive the
        // move.
        const auto moved = Fetch(asked);
        ASSERT_TRUE(moved) << asked;
        EXPECT_EQ(moved->status, 301) << asked;
        EXPECT_EQ(moved->get_header_value("Location"), location) << asked;
    }
}

TEST_F(WebBuildTest, ClientsThatTakeGzipGetThePackedBytesOfWhatPacksWell) {
    struct Case {
        const char* acceptEncoding;
        bool packed;
    };
    // Coding names match in any case, x-gzip is the old name of gzip, and a weight of 0 refuses.
    // An entry that names gzip beats the star: "gzip;q=0.000, *" takes everything but gzip, so the
    // answer is plain.
    const Case cases[] = {
        {"gzip", true},
        {"gzip, deflate, br", true},
        {"br;q=1.0, GZip;q=0.5", true},
        {"*", true},
        {"", false},
        {"deflate, br", false},
        {"gzip;q=0", false},
        {"gzip;q=0.000, *", false},
        {"*;q=0", false},
        {"identity", false},
        {"x-gzip", true},
        {"gzip ; q=0.3", true},
    };
    const std::string script = FileText(web / "fourbeat.js");
    for (const Case& c : cases) {
        const auto reply = Fetch("/play/fourbeat.js", {{"Accept-Encoding", c.acceptEncoding}});
        ASSERT_TRUE(reply) << c.acceptEncoding;
        EXPECT_EQ(reply->status, 200);
        // Expected on the plain answers too: without it a shared cache could hand packed bytes to
        // a client that refused them.
        EXPECT_EQ(reply->get_header_value("Vary"), "Accept-Encoding") << c.acceptEncoding;
        if (c.packed) {
            EXPECT_EQ(reply->get_header_value("Content-Encoding"), "gzip") << c.acceptEncoding;
            // The script is 2000 lines of 12 characters plus 6890 digits, 30890 bytes, so the
            // packed body must stay below 7722.
            EXPECT_LT(reply->body.size(), script.size() / 4) << c.acceptEncoding;
            EXPECT_EQ(Gzip::Unpack(reply->body, script.size()), script) << c.acceptEncoding;
        } else {
            EXPECT_FALSE(reply->has_header("Content-Encoding")) << c.acceptEncoding;
            EXPECT_EQ(reply->body, script) << c.acceptEncoding;
        }
    }
    // Bytes that packing does not shrink go as they are, and their answer does not vary.
    for (const char* path : {"/play/fourbeat.data", "/play/icon.png"}) {
        const auto reply = Fetch(path, {{"Accept-Encoding", "gzip"}});
        ASSERT_TRUE(reply);
        EXPECT_FALSE(reply->has_header("Content-Encoding")) << path;
        // With one form for every client, a cache can use a single copy for all of them.
        EXPECT_FALSE(reply->has_header("Vary")) << path;
    }
}

TEST_F(WebBuildTest, AKnownTagIsAnswered304UntilTheFileChanges) {
    const httplib::Headers gzip{{"Accept-Encoding", "gzip"}};
    const auto first = Fetch("/play/fourbeat.wasm", gzip);
    ASSERT_TRUE(first);
    const std::string packedTag = first->get_header_value("ETag");
    const std::string plainTag = Fetch("/play/fourbeat.wasm")->get_header_value("ETag");
    // A leading quote also means a strong tag, as a weak one starts with W/.
    ASSERT_TRUE(packedTag.starts_with('"') && packedTag.ends_with('"')) << packedTag;
    // Each encoding is a representation of its own.
    EXPECT_NE(packedTag, plainTag);

    struct Case {
        std::string ifNoneMatch;
        int status;
    };
    // If-None-Match compares weakly, so a W/ prefix still matches, as does one tag in a list or
    // the star. The plain tag gives 200 because these requests select the packed form. The last
    // case cuts the quotes off, which leaves no valid tag.
    const Case cases[] = {
        {packedTag, 304},
        {"W/" + packedTag, 304},
        {"\"other\", " + packedTag, 304},
        {"*", 304},
        {plainTag, 200},
        {"\"other\"", 200},
        {packedTag.substr(1, packedTag.size() - 2), 200},
    };
    for (const Case& c : cases) {
        httplib::Headers headers = gzip;
        headers.emplace("If-None-Match", c.ifNoneMatch);
        const auto reply = Fetch("/play/fourbeat.wasm", headers);
        ASSERT_TRUE(reply) << c.ifNoneMatch;
        EXPECT_EQ(reply->status, c.status) << c.ifNoneMatch;
        // Checked for 304 as well, since the browser goes on using its stored copy under these
        // headers.
        EXPECT_EQ(reply->get_header_value("ETag"), packedTag) << c.ifNoneMatch;
        EXPECT_EQ(reply->get_header_value("Cache-Control"), "no-cache") << c.ifNoneMatch;
        if (c.status == 304) {
            EXPECT_TRUE(reply->body.empty());
            EXPECT_FALSE(reply->has_header("Content-Length")) << c.ifNoneMatch;
        }
    }

    // A new build under the same name is a new representation, seen at the next request.
    const std::string rebuilt = std::string("\0asm\1\0\0\0", 8) + Repeated("new code ", 700);
    WriteFile(web / "fourbeat.wasm", rebuilt);
    // A rewrite can fall within the same timestamp step as the first write on a coarse file
    // system; two seconds more make the change visible in the time too. The server keeps running
    // throughout.
    std::filesystem::last_write_time(
        web / "fourbeat.wasm",
        std::filesystem::last_write_time(web / "fourbeat.wasm") + std::chrono::seconds(2));
    const auto fresh =
        Fetch("/play/fourbeat.wasm", {{"Accept-Encoding", "gzip"}, {"If-None-Match", packedTag}});
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->status, 200);
    EXPECT_NE(fresh->get_header_value("ETag"), packedTag);
    EXPECT_EQ(Gzip::Unpack(fresh->body, rebuilt.size()), rebuilt);
}

TEST_F(WebBuildTest, NothingButTheFolderRegularFilesIsServed) {
    // Paths go out as written, so that the server itself has to judge the dots and escapes.
    client->set_url_encode(false);
    // Escapes hide the dots (%2e), the slash (%2f) or a zero byte (%00) that could cut a name
    // short. In "/play//etc/passwd" the rest is an absolute path, which would replace the folder
    // if joined to it. "/playground" only shares the prefix, and a subfolder is not listed.
    for (const std::string path :
         {"/play/../secret.txt", "/play/%2e%2e/secret.txt", "/play/..%2fsecret.txt", "/play/link-out.txt",
          "/play/outside/secret.txt", "/play/sub/", "/play/sub", "/play/missing.js", "/play/%00",
          "/play/index.html%00.js", "/play//etc/passwd", "/playground", "/play/fourbeat.js/"}) {
        const auto reply = Fetch(path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 404) << path;
        EXPECT_EQ(reply->body.find("TOP-SECRET"), std::string::npos) << path;
        // The index page is full of p tags, so one here would show its text under a wrong path.
        EXPECT_EQ(reply->body.find("<p>"), std::string::npos) << path;
    }
    // Only reading: any other method is answered as an unknown route.
    const auto posted = client->Post("/play/index.html", "x=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 404);
}

TEST_F(WebBuildTest, AFileBeyondTheCacheIsReadFromDiskForEachRequest) {
    StopServer();
    // 16384 bytes, less than the script's 30890 and the package's 65536.
    config.webCacheBytes = 16 * 1024;
    StartServer();
    client->set_decompress(false);
    // Neither the package nor the script fits: both come whole, as they are on disk.
    const std::string data = FileText(web / "fourbeat.data");
    // Repeated, so that a later answer cannot differ from the first.
    for (int i = 0; i < 3; ++i) {
        const auto reply = Fetch("/play/fourbeat.data", {{"Accept-Encoding", "gzip"}});
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        EXPECT_EQ(reply->body, data);
        EXPECT_EQ(reply->get_header_value("Content-Length"), std::to_string(data.size()));
        // Validation has to work without a cached copy too, and the tag matches without
        // Accept-Encoding because the file has one form.
        const auto again = Fetch("/play/fourbeat.data", {{"If-None-Match", reply->get_header_value("ETag")}});
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 304);
    }
    const auto script = Fetch("/play/fourbeat.js", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(script);
    // The same script is sent packed under the fixture's own cache setting; here the client's gzip
    // goes unused.
    EXPECT_FALSE(script->has_header("Content-Encoding"));
    EXPECT_EQ(script->body, FileText(web / "fourbeat.js"));
}

TEST_F(WebBuildTest, ABuildWithThreadsIsServedCrossOriginIsolated) {
    StopServer();
    // The worker script is what marks a build with threads. Browsers give a page the shared memory
    // that such threads need only when it is isolated by both headers below.
    WriteFile(web / "fourbeat.worker.js", "self.onmessage = function () {};\n");
    StartServer();
    for (const char* path : {"/play/", "/play/fourbeat.js", "/play/fourbeat.data"}) {
        const auto reply = Fetch(path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->get_header_value("Cross-Origin-Opener-Policy"), "same-origin") << path;
        EXPECT_EQ(reply->get_header_value("Cross-Origin-Embedder-Policy"), "require-corp") << path;
    }
}

// The build talks to the server it came from, so the API needs no cross-origin access: other
// origins get none, from the build's files or the API, and preflights are not answered.
TEST_F(WebBuildTest, TheApiOpensNothingToOtherOrigins) {
    const httplib::Headers foreign{{"Origin", "http://elsewhere.example"}};
    for (const char* path :
         {"/song/record/all?user_id=1&skip=0&limit=10", "/play/", "/sign/rewardlist?user_id=1"}) {
        const auto reply = Fetch(path, foreign);
        ASSERT_TRUE(reply) << path;
        // Without these headers a browser withholds the answer from a page of another origin.
        for (const auto& [name, value] : reply->headers)
            EXPECT_FALSE(name.starts_with("Access-Control-")) << path << ": " << name;
    }
    httplib::Headers preflight = foreign;
    preflight.emplace("Access-Control-Request-Method", "POST");
    // A preflight asks leave for a request to come; refused here, the browser does not send the
    // POST.
    const auto options = client->Options("/song/record", preflight);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->status, 404);
    EXPECT_FALSE(options->has_header("Access-Control-Allow-Origin"));
}

// Uses the plain fixture, without the folder that WebBuildTest sets up.
TEST_F(ServerFixture, WithoutAWebBuildPlayIsNotServed) {
    const auto reply = Get("/play/");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 404);
}

}  // namespace
