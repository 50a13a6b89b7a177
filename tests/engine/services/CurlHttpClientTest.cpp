/*
 * Runs the HTTP client against a real server on the loopback address and against local files, and
 * checks bodies, errors, limits and callbacks. The fixture starts the server on its own thread,
 * while the client works on the test's thread and advances only when it is polled. Fetch sends a
 * request and hands over to Finish, which waits and polls until the transfer is done; tests that
 * watch the steps in between call Send themselves. The server and the test share the stall flag
 * under a mutex. Teardown has a fixed order, because a handler still waiting would keep the server
 * thread from ending.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/DataFolders.h"

namespace {

using engine::CurlHttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpTransfer;
using Outcome = HttpResponse::Outcome;

// A loopback server on a free port, run on its own thread for the fixture's life.
class CurlHttpClientTest : public testing::Test {
protected:
    // Handlers are registered before the thread starts, so the server never listens without them.
    // Those that capture this read the fixture's members when a request arrives, not when they are
    // registered.
    void SetUp() override {
        server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server.Get("/bytes", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(binary, "application/octet-stream");
        });
        // Answers with the raw body, the content type and two decoded fields, joined by bars, so
        // one reply shows both what was sent and how a server understands it.
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body + "|" + req.get_header_value("Content-Type") + "|" +
                                req.get_param_value("user_name") + "|" + req.get_param_value("sum"),
                            "text/plain");
        });
        server.Get("/header", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Fourbeat"), "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        // Answers only when the test lets it, so a time-out needs no sleeping.
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(stallMutex);
            // The condition is tested before waiting, so a release that came earlier is not
            // missed.
            stallReleased.wait(lock, [this] { return released; });
            res.set_content("late", "text/plain");
        });
        // Never ends: only the client's limit stops it.
        server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
                const std::string block(64 * 1024, ' ');
                // Passing on the result of the write ends the reply once the client has closed the
                // connection.
                return sink.write(block.data(), block.size());
            });
        });
        server.Get("/gzip", [this](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(gzipped, "application/json");
        });
        // Binding here, before the thread starts, makes the port known to Url without any exchange
        // between threads.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop() that comes before the listen loop starts is lost and join() would hang.
        while (!server.is_running()) std::this_thread::yield();
    }

    void TearDown() override {
        // Has to come first: a handler still waiting in /stall would block the server's shutdown,
        // and join would hang.
        ReleaseStall();
        client.reset();  // closes kept-alive connections, so the server stops at once
        server.stop();
        thread.join();
    }

    void ReleaseStall() {
        // The flag changes under the lock, so a handler cannot test it, miss the change and then
        // sleep through the notification.
        std::lock_guard lock(stallMutex);
        released = true;
        stallReleased.notify_all();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Polls with curl's own wait between rounds; a bounded number of rounds.
    bool Finish(const HttpTransfer& transfer) {
        // The cap turns a transfer that never ends into a failed check instead of a hung test run.
        // Poll is what completes a transfer and runs its callback; Wait only keeps the loop from
        // spinning.
        for (int round = 0; round < 1000 && !transfer.IsDone(); ++round) {
            client->Wait(20);
            client->Poll();
        }
        return transfer.IsDone();
    }

    HttpResponse Fetch(HttpRequest request) {
        auto transfer = client->Send(std::move(request));
        // EXPECT rather than ASSERT, since a fatal check cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(Finish(*transfer));
        return transfer->Response();
    }

    // `bytes` spaces, gzip-compressed: a few kilobytes on the wire for megabytes decoded.
    static std::string Gzip(std::size_t bytes) {
        const std::string plain(bytes, ' ');
        z_stream stream{};
        // 15 is the largest window, and adding 16 makes zlib write a gzip header and trailer
        // instead of its own.
        EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY),
                  Z_OK);
        // deflateBound gives the largest size the result can have, so a single deflate call with
        // Z_FINISH is enough and must report the end of the stream.
        std::string packed(deflateBound(&stream, plain.size()), '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
        stream.avail_in = static_cast<uInt>(plain.size());
        stream.next_out = reinterpret_cast<Bytef*>(packed.data());
        stream.avail_out = static_cast<uInt>(packed.size());
        EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
        // Cuts the buffer from the upper bound down to the bytes really written.
        packed.resize(stream.total_out);
        deflateEnd(&stream);
        return packed;
    }

    // The explicit length of 8 keeps the leading zero byte, at which a plain C string would end.
    // The bytes above 0x7f would show any conversion of text.
    const std::string binary = std::string("\0\x01\xff\xfe png", 8);
    std::string gzipped;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex stallMutex;
    std::condition_variable stallReleased;
    bool released = false;
    // Held by pointer so that TearDown can destroy the client while the server is still running.
    std::unique_ptr<CurlHttpClient> client = std::make_unique<CurlHttpClient>();
};

TEST_F(CurlHttpClientTest, GetDeliversTheBodyFromPollOnTheCallingThread) {
    int calls = 0;
    std::thread::id callbackThread;
    auto transfer = client->Send({.url = Url("/text")}, [&](const HttpResponse& response) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        EXPECT_EQ(response.body, "hello");
    });
    // Send only starts the transfer; it cannot be done before the first Poll, however fast the
    // server is.
    EXPECT_FALSE(transfer->IsDone());
    EXPECT_EQ(client->PendingCount(), 1u);
    ASSERT_TRUE(Finish(*transfer));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(transfer->Response().outcome, Outcome::Success);
    EXPECT_EQ(transfer->Response().status, 200);
    EXPECT_EQ(client->PendingCount(), 0u);
    // A further Poll after completion must not run the callback a second time.
    client->Poll();
    EXPECT_EQ(calls, 1);
}

TEST_F(CurlHttpClientTest, BodyBytesArriveUnchanged) {
    HttpResponse response = Fetch({.url = Url("/bytes")});
    EXPECT_TRUE(response.Ok());
    EXPECT_EQ(response.body, binary);
}

TEST_F(CurlHttpClientTest, FormPostSendsEscapedFieldsInOrder) {
    HttpRequest request{.method = HttpRequest::Method::Post, .url = Url("/echo")};
    request.form = {{"user_name", "a b&c=d/é"}, {"sum", "1+1%"}, {"empty", ""}};
    HttpResponse response = Fetch(request);
    ASSERT_TRUE(response.Ok()) << response.error;
    // A space becomes %20 and a plus sign %2B, because a bare plus in a form would be decoded as a
    // space. The é is escaped as its two UTF-8 bytes, and an empty field keeps its name and equals
    // sign. The last two parts show that the server gets the original values back.
    EXPECT_EQ(response.body,
              "user_name=a%20b%26c%3Dd%2F%C3%A9&sum=1%2B1%25&empty="
              "|application/x-www-form-urlencoded|a b&c=d/é|1+1%");
}

TEST_F(CurlHttpClientTest, RequestHeadersAreSent) {
    HttpResponse response = Fetch({.url = Url("/header"), .headers = {{"X-Fourbeat", "lane 4"}}});
    EXPECT_EQ(response.body, "lane 4");
}

TEST_F(CurlHttpClientTest, ErrorStatusIsToldApartFromTransportFailure) {
    HttpResponse status = Fetch({.url = Url("/missing")});
    EXPECT_EQ(status.outcome, Outcome::HttpError);
    EXPECT_EQ(status.status, 404);
    EXPECT_EQ(status.body, "no such thing");
    EXPECT_FALSE(status.Ok());

    // A bound socket that never listens: the connection is refused.
    int socketFd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(socketFd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in address is zero, so the system picks a free one, and getsockname then reads
    // which it was.
    ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    HttpResponse refused =
        Fetch({.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/"});
    // Closed only after the request, so that no other program can take the port and answer on it.
    close(socketFd);
    EXPECT_EQ(refused.outcome, Outcome::TransportError);
    // No HTTP reply came, so there is no status to report.
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());
}

TEST_F(CurlHttpClientTest, TimeOutIsATransportFailure) {
    // The handler stays blocked until TearDown releases it, so only the client's own limit can end
    // this request.
    HttpResponse response = Fetch({.url = Url("/stall"), .timeoutSeconds = 0.1});
    EXPECT_EQ(response.outcome, Outcome::TransportError);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
}

TEST_F(CurlHttpClientTest, FileUrlsReadFilesAndMissingOnesFail) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "Chart");
    // The space in the name has to survive the way through FileUrl. The unnamed stream closes at
    // the end of the statement, so the file is complete before it is requested.
    std::ofstream(folder / "Chart" / "Novice Practice-easy.json", std::ios::binary) << "{\"notes\":[]}";
    HttpResponse found = Fetch({.url = engine::FileUrl(folder / "Chart" / "Novice Practice-easy.json")});
    EXPECT_EQ(found.outcome, Outcome::Success) << found.error;
    EXPECT_EQ(found.body, "{\"notes\":[]}");

    HttpResponse missing = Fetch({.url = engine::FileUrl(folder / "Chart" / "none.json")});
    EXPECT_EQ(missing.outcome, Outcome::TransportError);
}

TEST_F(CurlHttpClientTest, RepliesOverTheirLimitFailAndKeepNoBytes) {
    // 64 MiB of spaces must pack into less than 1 MiB, so the size on the wire says little about
    // the size after decoding.
    gzipped = Gzip(64u << 20);
    ASSERT_LT(gzipped.size(), 1u << 20);
    struct Case {
        const char* what;
        HttpRequest request;
    };
    // The endless body sets no limit of its own and so relies on the request's default. The last
    // case declares the five bytes of "hello" against a limit of four.
    const Case cases[] = {
        {"an endless body", {.url = Url("/endless")}},
        {"a gzip bomb, counted decoded", {.url = Url("/gzip"), .maxBodyBytes = engine::HttpLimits::Picture}},
        {"a declared length over the limit", {.url = Url("/text"), .maxBodyBytes = 4}},
    };
    for (const Case& c : cases) {
        HttpResponse response = Fetch(c.request);
        EXPECT_EQ(response.outcome, Outcome::TransportError) << c.what;
        EXPECT_NE(response.error.find("larger than"), std::string::npos) << c.what << ": " << response.error;
        // Bytes that arrived before the limit was reached must not be left in the response.
        EXPECT_TRUE(response.body.empty()) << c.what;
    }
    // Within the limit, the same encoding decodes as before.
    gzipped = Gzip(1000);
    // The limit is inclusive and counts decoded bytes: exactly 1000 pass a limit of 1000.
    HttpResponse small = Fetch({.url = Url("/gzip"), .maxBodyBytes = 1000});
    ASSERT_TRUE(small.Ok()) << small.error;
    EXPECT_EQ(small.body, std::string(1000, ' '));
}

TEST_F(CurlHttpClientTest, FileUrlsReadOnlyRegularFilesWithinTheLimit) {
    TempFolder folder;
    std::ofstream(folder / "big.json", std::ios::binary) << std::string(100, 'x');
    // The link has a harmless name but leads to a device that never runs out of bytes, so the
    // check has to look at the target.
    std::filesystem::create_symlink("/dev/zero", folder / "zero.json");
    std::filesystem::create_directories(folder / "folder.json");
    ASSERT_EQ(mkfifo((folder / "fifo.json").c_str(), 0600), 0);
    struct Case {
        const char* name;
        const char* error;
    };
    const Case cases[] = {
        {"big.json", "larger than"},
        {"zero.json", "not a regular file"},
        {"folder.json", ""},
        {"fifo.json", "not a regular file"},  // and answered at once, not blocked on a writer
    };
    for (const Case& c : cases) {
        // One byte less than big.json holds; the request after the loop allows exactly its 100
        // bytes and succeeds.
        HttpResponse response = Fetch({.url = engine::FileUrl(folder / c.name), .maxBodyBytes = 99});
        EXPECT_EQ(response.outcome, Outcome::TransportError) << c.name;
        EXPECT_NE(response.error.find(c.error), std::string::npos) << c.name << ": " << response.error;
        // The error must not give away where the file lies on the disk.
        EXPECT_EQ(response.error.find(folder.Path().string()), std::string::npos) << response.error;
    }
    HttpResponse fits = Fetch({.url = engine::FileUrl(folder / "big.json"), .maxBodyBytes = 100});
    EXPECT_TRUE(fits.Ok()) << fits.error;
    EXPECT_EQ(fits.body.size(), 100u);
}

TEST_F(CurlHttpClientTest, CallbacksMaySendFurtherTransfers) {
    // Declared outside the callback so that the second transfer can still be followed after the
    // callback has returned. The callback runs inside Poll, so the client has to accept a new
    // transfer while it is finishing another.
    std::shared_ptr<HttpTransfer> second;
    auto first = client->Send({.url = Url("/text")},
                              [&](const HttpResponse&) { second = client->Send({.url = Url("/bytes")}); });
    ASSERT_TRUE(Finish(*first));
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(Finish(*second));
    EXPECT_EQ(second->Response().body, binary);
}

TEST_F(CurlHttpClientTest, NothingAboutARequestIsLogged) {
    // Callers log the error text, so it must not repeat the request either.
    LogCapture log;
    // The requests fail at different stages: an error status from the server, a port where no
    // server is expected, and a scheme that is neither http nor file. The secrets sit in the
    // query, the path and a header.
    const HttpRequest requests[] = {
        {.url = Url("/missing?password=hunter2"), .headers = {{"Authorization", "Bearer s3cret"}}},
        {.url = "http://127.0.0.1:1/user/name/hunter2?token=s3cret", .timeoutSeconds = 2},
        {.url = "gopher://127.0.0.1/hunter2"},
    };
    for (const HttpRequest& request : requests) {
        HttpResponse response = Fetch(request);
        EXPECT_FALSE(response.Ok());
        EXPECT_EQ(response.error.find("hunter2"), std::string::npos) << response.error;
    }
    EXPECT_FALSE(log.Contains("hunter2"));
    EXPECT_FALSE(log.Contains("s3cret"));
}

}  // namespace
