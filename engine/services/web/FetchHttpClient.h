#pragma once
// HttpClient over the browser's own transfers (emscripten's fetch): requests go out at once
// and their answers wait, kept, until Poll completes them on the main thread, as libcurl's do
// on the desktop. file:// addresses read the preloaded files. Nothing about a request is
// logged.

#include <memory>
#include <vector>

#include "engine/services/Http.h"

namespace engine {

class FetchHttpClient : public HttpClient {
public:
    FetchHttpClient();
    ~FetchHttpClient() override;  // transfers still running are dropped without completing
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    std::shared_ptr<HttpTransfer> Send(HttpRequest request, HttpTransfer::Callback onDone = {}) override;
    void Poll() override;

    struct Running;  // one transfer's state (public for the fetch's C callbacks)

private:
    std::vector<std::unique_ptr<Running>> running;
};

}  // namespace engine
