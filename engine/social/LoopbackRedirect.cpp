/*
 * Receives the browser's redirect on a small HTTP listener that runs on its own thread. Start
 * opens the socket and launches Serve, which gathers request heads from several connections at
 * once and passes each to Answer. When Answer recognises the redirect it stores the decoded query
 * under the mutex and the thread ends; Take picks the query up from the other side. Path and state
 * are shared without a lock, which works because Start writes them only after joining the previous
 * thread.
 */
#include "engine/social/LoopbackRedirect.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int PollMs = 100;                  // how often the listener looks at its stop flag
constexpr std::chrono::seconds ReadTime{5};  // for a connection's request to arrive
constexpr std::size_t HeadBytes = 8192;      // a longer request head is refused
constexpr std::size_t MaxConnections = 16;   // open at once; the oldest silent one makes room
constexpr int AcceptsPerRound = 4;           // fewer than MaxConnections: a new one is read before it can go

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%20" gives 2 * 16 + 0 = 32, a blank. A percent sign without two hex digits after it, as in
// "%zz" or a final "%4", stays as written.
std::string Decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// send may take only part of the bytes, so the rest is offered again until none is left or an
// error ends it. MSG_NOSIGNAL turns a connection the browser has closed into such an error instead
// of a signal that would end the process.
void SendAll(int connection, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

// The promised "Connection: close" is kept by Serve, which closes the socket after Answer returns.
void Reply(int connection, const char* status, std::string_view body) {
    std::string message = std::string("HTTP/1.1 ") + status +
                          "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                          "Connection: close\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n";
    message += body;
    SendAll(connection, message);
}

constexpr std::string_view DonePage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>fourbeat</title></head>"
    "<body style=\"font-family:sans-serif;text-align:center;margin-top:4em\">"
    "<h1>fourbeat</h1><p>You may close this window and return to the game.</p></body></html>";

}  // namespace

// Splits before decoding, so an encoded "%26" inside a value becomes "&" without cutting the pair
// in two.
LoopbackRedirect::Query ParseQuery(std::string_view query) {
    LoopbackRedirect::Query pairs;
    while (!query.empty()) {
        const std::size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        // Without "=" the whole pair is the name and the value is empty.
        const std::size_t equals = pair.find('=');
        const std::string name = Decoded(pair.substr(0, equals));
        const std::string value = equals == std::string_view::npos ? "" : Decoded(pair.substr(equals + 1));
        // Drops pairs without a name, as in "=x" or between two "&"; emplace leaves an earlier
        // value of the same name in place.
        if (!name.empty()) pairs.emplace(name, value);
        // The last pair has no "&" after it: for "a=1" end is 3, and the minimum removes 3
        // characters rather than 4.
        query.remove_prefix(std::min(end + 1, query.size()));
    }
    return pairs;
}

LoopbackRedirect::~LoopbackRedirect() {
    Stop();
}

bool LoopbackRedirect::Start(const std::string& redirectPath, std::string expectedState) {
    // Joins an earlier listener first, because its thread reads path and state.
    Stop();
    path = redirectPath;
    state = std::move(expectedState);
    // Only after the join: cleared earlier, it could let the old thread carry on and the join wait
    // for it.
    stopping = false;
    {
        std::lock_guard lock(mutex);
        arrived.reset();
    }
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0) {
        LogError(std::string("sign-in: no socket for the redirect: ") + std::strerror(errno));
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one; getsockname then reads back which it was.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listener, 64) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        LogError(std::string("sign-in: cannot listen for the redirect: ") + std::strerror(errno));
        close(listener);
        return false;
    }
    port = ntohs(address.sin_port);
    // The thread owns the listener from here on and closes it at the end of Serve.
    thread = std::thread([this, listener] { Serve(listener); });
    return true;
}

std::string LoopbackRedirect::RedirectUri() const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

std::optional<LoopbackRedirect::Query> LoopbackRedirect::Take() {
    std::lock_guard lock(mutex);
    std::optional<Query> taken = std::move(arrived);
    // A moved-from optional still counts as filled, so without this the next Take would return an
    // emptied query.
    arrived.reset();
    return taken;
}

// Blocks until Serve sees the flag, which can take one poll wait of 100 ms. Calling it again, or
// before any Start, does nothing more. It must not be called from the listening thread, which
// cannot join itself.
void LoopbackRedirect::Stop() {
    stopping = true;
    if (thread.joinable()) thread.join();
}

void LoopbackRedirect::Serve(int listener) {
    // A browser may open connections it sends nothing on (speculative ones): every open
    // connection is read as its bytes come, so none holds up the one that brings the redirect.
    struct Connection {
        int fd;
        std::string head;
        std::chrono::steady_clock::time_point opened;
    };
    std::vector<Connection> open;
    bool redirected = false;
    while (!stopping && !redirected) {
        // Slot 0 is the listener, so connection i is found at slot i + 1. Built anew each round
        // because the connections change.
        std::vector<pollfd> waiting{{listener, POLLIN, 0}};
        for (const Connection& connection : open) waiting.push_back({connection.fd, POLLIN, 0});
        // A failed poll, for instance one interrupted by a signal, leaves no usable results, so
        // the round starts over and looks at the stop flag again.
        if (poll(waiting.data(), waiting.size(), PollMs) < 0) continue;
        for (std::size_t i = 0; i < open.size() && !redirected; ++i) {
            // Any event counts, not just POLLIN: a hang-up or an error must also reach recv, so
            // that the connection gets closed.
            if (waiting[i + 1].revents == 0) continue;
            Connection& connection = open[i];
            char buffer[1024];
            const ssize_t got = recv(connection.fd, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (got > 0) connection.head.append(buffer, static_cast<std::size_t>(got));
            // Searched in all the text gathered so far, since the blank line that ends a head may
            // arrive split over two reads.
            const bool whole = connection.head.find("\r\n\r\n") != std::string::npos;
            if (whole || connection.head.size() >= HeadBytes)
                redirected = Answer(connection.fd, connection.head);
            if (got <= 0 || whole || connection.head.size() >= HeadBytes) {
                close(connection.fd);
                // Only marked here; erasing now would shift the later connections away from their
                // slots in waiting.
                connection.fd = -1;
            }
        }
        const auto now = std::chrono::steady_clock::now();
        std::erase_if(open, [now](const Connection& connection) {
            // Counted from the accept, not from the last byte, so a connection that sends slowly
            // gets no extra time.
            const bool late = now - connection.opened > ReadTime;
            if (late && connection.fd >= 0) close(connection.fd);
            return connection.fd < 0 || late;
        });
        // Idle connections must not shut the browser out: when all places are taken, the
        // oldest gives its place to the newcomer, which is read on the next round.
        for (int round = 0; round < AcceptsPerRound && (waiting[0].revents & POLLIN) && !redirected;
             ++round) {
            // The listener does not block, so an empty queue gives -1 and ends the round early.
            const int accepted = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (accepted < 0) break;
            if (open.size() >= MaxConnections) {
                close(open.front().fd);
                open.erase(open.begin());
            }
            open.push_back({accepted, {}, now});
        }
    }
    // Connections already closed were erased above, even in the round that brought the redirect,
    // so none is closed twice.
    for (const Connection& connection : open) close(connection.fd);
    close(listener);
}

bool LoopbackRedirect::Answer(int connection, std::string_view head) {
    // "GET /callback?code=...&state=... HTTP/1.1"
    const std::string_view line = head.substr(0, head.find("\r\n"));
    const std::size_t firstBlank = line.find(' ');
    const std::size_t lastBlank = line.rfind(' ');
    // Needs two separate blanks. In "GET /callback?code=x&state=y HTTP/1.1" they are at 3 and 28,
    // so the target is the 24 characters from position 4.
    if (firstBlank == std::string_view::npos || lastBlank <= firstBlank ||
        line.substr(0, firstBlank) != "GET") {
        Reply(connection, "400 Bad Request", "");
        return false;
    }
    const std::string_view target = line.substr(firstBlank + 1, lastBlank - firstBlank - 1);
    const std::size_t question = target.find('?');
    // Without a "?" the whole target is compared. The match is exact: "/callback/" gets a 404.
    if (target.substr(0, question) != path) {
        Reply(connection, "404 Not Found", "");
        return false;
    }
    Query query = question == std::string_view::npos ? Query{} : ParseQuery(target.substr(question + 1));
    // Only the sign-in's own redirect ends the listening; a stray one must not refuse it.
    const auto given = query.find("state");
    if (given == query.end() || given->second != state) {
        Reply(connection, "400 Bad Request", "");
        return false;
    }
    {
        // Kept before the browser hears back, so whoever waits on the page finds it.
        std::lock_guard lock(mutex);
        arrived = std::move(query);
    }
    // Sent after the lock is released, so a slow browser does not hold up Take.
    Reply(connection, "200 OK", DonePage);
    return true;
}

}  // namespace engine
