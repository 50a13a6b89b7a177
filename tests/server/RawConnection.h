#pragma once
// A plain TCP connection to the server on loopback, for requests no HTTP client would send:
// half-written headers, bytes one at a time, hand-made ranges.

#include <string>

namespace server_test {

class RawConnection {
public:
    // From the given loopback address (any of 127.0.0.0/8) when one is named.
    explicit RawConnection(int port, const char* from = nullptr);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool IsOpen() const { return fd >= 0; }
    // False when the server has closed the connection.
    bool Send(const std::string& bytes);
    // What arrives until the server closes the connection or timeoutMs passes without a byte.
    std::string Receive(int timeoutMs);
    // One whole reply (its header and the body its Content-Length announces), or what arrived
    // before the server closed the connection or timeoutMs passed.
    std::string ReceiveReply(int timeoutMs);
    // True when the server closes the connection within timeoutMs (what it sends is dropped).
    bool ClosedWithin(int timeoutMs);

private:
    int fd = -1;
    bool closedByPeer = false;
};

}  // namespace server_test
