#include "tests/server/RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>

namespace server_test {

RawConnection::RawConnection(int port, const char* from) {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return;
    sockaddr_in source{};
    source.sin_family = AF_INET;
    // Binding with port 0 lets the system pick the source port and fixes only the address, which
    // is what the server sees the connection come from.
    if (from != nullptr && (inet_pton(AF_INET, from, &source.sin_addr) != 1 ||
                            bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof(source)) != 0)) {
        close(fd);
        fd = -1;
        return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        fd = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd >= 0) close(fd);
}

bool RawConnection::Send(const std::string& bytes) {
    if (fd < 0) return false;
    size_t sent = 0;
    // send may take only part of the bytes, so the rest goes out from where it stopped.
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would end
    // the test program.
    while (sent < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

std::string RawConnection::Receive(int timeoutMs) {
    std::string received;
    char buffer[4096];
    while (fd >= 0 && !closedByPeer) {
        pollfd waiting{fd, POLLIN, 0};
        // The wait starts anew after each chunk: with timeoutMs 100, a peer sending every 50 ms
        // keeps this loop going until it closes.
        if (poll(&waiting, 1, timeoutMs) <= 0) break;
        const ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) {
            closedByPeer = true;
            break;
        }
        received.append(buffer, static_cast<size_t>(n));
    }
    return received;
}

namespace {

// True when text holds a whole reply: the header and as many body bytes as it announces.
bool IsWholeReply(const std::string& text) {
    const size_t headerEnd = text.find("\r\n\r\n");
    if (headerEnd == std::string::npos) return false;
    std::string header = text.substr(0, headerEnd);
    std::transform(header.begin(), header.end(), header.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const size_t length = header.find("content-length:");
    // "content-length:" is 15 characters long; stoul skips the space after it and stops at the
    // line's end. Without that field the reply counts as whole at its blank line.
    const size_t body = length == std::string::npos ? 0 : std::stoul(header.substr(length + 15));
    // The 4 is the blank line's "\r\n\r\n": with headerEnd 40 and a length of 5, the reply is
    // whole at 49 bytes.
    return text.size() >= headerEnd + 4 + body;
}

}  // namespace

std::string RawConnection::ReceiveReply(int timeoutMs) {
    // One deadline covers the whole reply, unlike Receive, so a trickling server cannot stretch
    // the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string reply;
    while (!closedByPeer && !IsWholeReply(reply) && std::chrono::steady_clock::now() < end) {
        pollfd waiting{fd, POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        // At least 1 ms, because the time left may round to zero or have just passed, and poll
        // takes a negative timeout as no limit.
        if (fd < 0 || poll(&waiting, 1, static_cast<int>(std::max<int64_t>(1, left.count()))) <= 0) continue;
        char buffer[4096];
        const ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) {
            closedByPeer = true;
            break;
        }
        reply.append(buffer, static_cast<size_t>(n));
    }
    return reply;
}

bool RawConnection::ClosedWithin(int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!closedByPeer && std::chrono::steady_clock::now() < end) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        // Receive also returns after mere silence, so closedByPeer and the deadline are what end
        // the loop.
        Receive(static_cast<int>(std::max<int64_t>(1, left.count())));
    }
    return closedByPeer;
}

}  // namespace server_test
