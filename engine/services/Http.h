#pragma once
// HTTP transfers: requests go out at once, completions arrive on the main thread
// when the frame loop polls the client.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The most a reply may hold, decoded, by what it carries.
struct HttpLimits {
    static constexpr std::size_t Json = 4u << 20;       // server answers, charts, song lists
    static constexpr std::size_t Picture = 16u << 20;   // covers, avatars, icons
    static constexpr std::size_t Catalogue = 4u << 20;  // the promotion catalogue
    static constexpr double TimeoutSeconds = 120;       // a transfer that sets none
};

struct HttpRequest {
    enum class Method { Get, Post };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    Method method = Method::Get;
    std::string url = {};                         // http://, https:// or file://
    Fields form = {};                             // POST: sent URL-encoded, in this order
    Fields headers = {};                          // extra request headers
    double timeoutSeconds = 0;                    // whole transfer; 0 means HttpLimits::TimeoutSeconds
    std::size_t maxBodyBytes = HttpLimits::Json;  // a longer reply fails, its bytes dropped
};

struct HttpResponse {
    enum class Outcome { Success, TransportError, HttpError };

    Outcome outcome = Outcome::TransportError;
    long status = 0;    // HTTP status; 0 when the transfer never got one
    std::string body;   // the bytes received (text or binary)
    std::string error;  // what went wrong, for the log

    bool Ok() const { return outcome == Outcome::Success; }
};

// One transfer in flight. The client completes it on the main thread.
class HttpTransfer {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    bool IsDone() const { return done; }
    const HttpResponse& Response() const { return response; }

    // Called by the client: stores the response and runs the callback once.
    void Complete(HttpResponse result) {
        if (done) return;
        response = std::move(result);
        done = true;
        if (auto run = std::move(callback)) run(response);
    }
    void SetCallback(Callback onDone) { callback = std::move(onDone); }

private:
    bool done = false;
    HttpResponse response;
    Callback callback;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Starts a transfer; onDone runs on the main thread from Poll.
    virtual std::shared_ptr<HttpTransfer> Send(HttpRequest request, HttpTransfer::Callback onDone = {}) = 0;
    // Advances transfers and completes the finished ones. Once per frame.
    virtual void Poll() = 0;
};

}  // namespace engine
