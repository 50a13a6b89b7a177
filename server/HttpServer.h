#pragma once
// The HTTP/1.1 layer: a thread per core, each running an io_context of its own, asynchronous
// reads and writes, no thread per connection, and the limits every connection lives under.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/HttpMessage.h"

namespace server {

struct HttpLimits {
    std::chrono::milliseconds requestTime{10'000};  // a request's header and body arrive within this
    std::chrono::milliseconds idleTime{5'000};      // a kept-alive connection waits this for a request
    size_t headerBytes = 8 * 1024;                  // larger headers are answered 431
    size_t bodyBytes = 128 * 1024;                  // larger bodies are answered 413 (a score's replay fits)
    size_t connectionsPerAddress = 64;              // more from one address are answered 503
    size_t connections = 10'000;                    // more in all are answered 503
    unsigned threads = 0;                           // I/O threads; 0: one per core
};

class HttpServer {
public:
    // Called once per reply, from any thread.
    using Respond = std::function<void(HttpReply)>;
    // Runs on an I/O thread: it must answer at once or hand the work elsewhere.
    using Handler = std::function<void(HttpRequest, Respond)>;
    // The reply to a request or connection the layer itself refuses (400, 408, 413, 431, 503);
    // method and target are empty when the request line was not read.
    using Refusal = std::function<HttpReply(int status, std::string_view method, std::string_view target)>;

    HttpServer(HttpLimits limits, Handler handler, Refusal refusal);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on host:port (0 picks a free port) with a socket of its own; the bound port, or
    // -1 with the reason in error (a port in use among them).
    int Bind(const std::string& host, int port, std::string& error);
    // Serves until Stop, on this thread and the other I/O threads.
    void Run();
    // Stops accepting, closes idle and half-read connections, lets the requests in flight
    // answer, and makes Run return. Safe from any thread, also before Run.
    void Stop();
    bool IsRunning() const;

private:
    friend class Session;
    class Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace server
