#pragma once
// The loopback end of a native sign-in (RFC 8252): listens on 127.0.0.1 at a free port for the
// browser's redirect to one path, answers the browser with a short page, and keeps the
// redirect's query for the main thread. Other requests (a favicon, a redirect without the
// sign-in's state) get an error page and it listens on.

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

class LoopbackRedirect {
public:
    using Query = std::map<std::string, std::string>;  // decoded name -> value

    LoopbackRedirect() = default;
    LoopbackRedirect(const LoopbackRedirect&) = delete;
    LoopbackRedirect& operator=(const LoopbackRedirect&) = delete;
    ~LoopbackRedirect();

    // Listens for GET `path` ("/callback") whose query's "state" is `state`; false (logged)
    // when no socket could be opened.
    bool Start(const std::string& path, std::string state);
    // "http://127.0.0.1:{port}{path}", once started.
    std::string RedirectUri() const;
    // The redirect's query once the browser brought it; handed out once.
    std::optional<Query> Take();
    // Stops listening; a redirect already taken in stays for Take.
    void Stop();

private:
    void Serve(int listener);
    // Answers a connection's request head; true when it was the redirect.
    bool Answer(int connection, std::string_view head);

    std::string path;
    std::string state;
    int port = 0;
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::optional<Query> arrived;
};

// Splits "a=1&b=%20" into decoded pairs ("+" is a blank); the first of a repeated name counts.
LoopbackRedirect::Query ParseQuery(std::string_view query);

}  // namespace engine
