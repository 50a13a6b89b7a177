#pragma once
// HttpClient over libcurl's multi interface: no threads of its own; transfers advance and
// complete only inside Poll, on the thread that calls it. Nothing about a request (address,
// query, form or headers) is ever logged.

#include <memory>
#include <vector>

#include "engine/services/Http.h"

namespace engine {

class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;  // transfers still running are dropped without completing
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpTransfer> Send(HttpRequest request, HttpTransfer::Callback onDone = {}) override;
    void Poll() override;

    // Transfers sent and not yet completed.
    size_t PendingCount() const { return running.size(); }
    // Blocks until a transfer has something to do or the time has passed (for loops without a frame).
    void Wait(int milliseconds);

    struct Running;  // one transfer's state (public for curl's C callbacks)

private:
    void* multi = nullptr;  // CURLM
    std::vector<std::unique_ptr<Running>> running;
};

}  // namespace engine
