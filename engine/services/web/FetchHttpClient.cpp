/*
 * Runs requests as browser fetches and keeps each answer in a heap entry until Poll hands it over.
 * Send builds the entry, starts the fetch with that entry as its user data and adds it to the
 * running list; the fetch callback fills in the response and marks the entry answered. File
 * addresses, refused addresses and fetches that fail to start are answered inside Send, yet go
 * through the same list, so the caller's callback runs from Poll and not from within Send.
 */
#include "engine/services/web/FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/services/HttpRequestText.h"

namespace engine {

// Held by unique_ptr, so its address stays the same while the list grows or shifts; the fetch
// keeps a raw pointer to it.
struct FetchHttpClient::Running {
    std::shared_ptr<HttpTransfer> transfer;
    emscripten_fetch_t* fetch = nullptr;  // null once answered
    std::string postBody;                 // read by the fetch when it goes out, not when it is made
    HttpResponse response;
    std::size_t maxBodyBytes = 0;
    bool answered = false;

    ~Running() {
        if (fetch) emscripten_fetch_close(fetch);
    }
};

namespace {

// Keeps the answer for the next Poll; the browser calls between frames.
void Answered(emscripten_fetch_t* fetch) {
    auto* entry = static_cast<FetchHttpClient::Running*>(fetch->userData);
    HttpResponse& response = entry->response;
    response.status = fetch->status;
    // Checked before the status, so an oversized reply counts as a transport error even with
    // status 200, and its body is not copied.
    if (fetch->numBytes > entry->maxBodyBytes) {
        response.outcome = HttpResponse::Outcome::TransportError;
        response.error = ReplyTooLarge(entry->maxBodyBytes);
    } else if (fetch->status == 0) {
        // No reply: refused, unreachable, timed out, or not allowed across origins.
        response.outcome = HttpResponse::Outcome::TransportError;
        response.error = "the transfer failed before a reply";
    } else {
        // An empty reply may come without a data pointer, and assign must not be given null.
        response.body.assign(fetch->data ? fetch->data : "", static_cast<std::size_t>(fetch->numBytes));
        // A 404 or 500 keeps its body beside the error text, so the caller can still read what the
        // server said.
        if (fetch->status >= 400) {
            response.outcome = HttpResponse::Outcome::HttpError;
            response.error = "HTTP status " + std::to_string(fetch->status);
        } else {
            response.outcome = HttpResponse::Outcome::Success;
        }
    }
    entry->answered = true;
    // Cleared because this function closes the fetch itself; otherwise the entry's destructor
    // would close it a second time.
    entry->fetch = nullptr;
    emscripten_fetch_close(fetch);
}

}  // namespace

FetchHttpClient::FetchHttpClient() = default;

FetchHttpClient::~FetchHttpClient() {
    // Closing a fetch in flight aborts it: its callbacks never run.
    running.clear();
}

std::shared_ptr<HttpTransfer> FetchHttpClient::Send(HttpRequest request, HttpTransfer::Callback onDone) {
    auto entry = std::make_unique<Running>();
    entry->transfer = std::make_shared<HttpTransfer>();
    entry->transfer->SetCallback(std::move(onDone));
    entry->maxBodyBytes = request.maxBodyBytes;
    // A copy for the return value: entry is empty once it has been moved into the list.
    std::shared_ptr<HttpTransfer> transfer = entry->transfer;
    if (const std::string path = FileUrlPath(request.url); !path.empty()) {
        entry->response = ReadFileUrl(path, request.maxBodyBytes);
        entry->answered = true;
        running.push_back(std::move(entry));
        return transfer;
    }
    if (!request.url.starts_with("http://") && !request.url.starts_with("https://")) {
        entry->response.error = "only http and https addresses are fetched";
        entry->answered = true;
        running.push_back(std::move(entry));
        return transfer;
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    const bool post = request.method == HttpRequest::Method::Post;
    std::strcpy(attributes.requestMethod, post ? "POST" : "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    const double timeout = request.timeoutSeconds > 0 ? request.timeoutSeconds : HttpLimits::TimeoutSeconds;
    // 1.5 seconds become 1500 ms. The lower bound of 1 keeps a tiny timeout such as 0.0001 from
    // rounding to 0, which the browser takes as no timeout at all.
    attributes.timeoutMSecs = static_cast<unsigned long>(std::max(1L, std::lround(timeout * 1000)));
    attributes.onsuccess = Answered;
    attributes.onerror = Answered;
    // Stays valid after the move into the list, which moves the owning pointer and not the entry.
    attributes.userData = entry.get();
    // The fetch copies the headers; the body it reads where it lies.
    if (post) request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    // Names and values alternate and a null ends the list: a POST with one header of its own gives
    // five pointers. They point into request.headers, so nothing may be added there between this
    // loop and the fetch call.
    std::vector<const char*> headers;
    for (const auto& [name, value] : request.headers) {
        headers.push_back(name.c_str());
        headers.push_back(value.c_str());
    }
    headers.push_back(nullptr);
    attributes.requestHeaders = headers.data();
    if (post) {
        // Kept in the entry and not in a local, because the fetch may read it after Send has
        // returned.
        entry->postBody = FormBody(request.form);
        attributes.requestData = entry->postBody.data();
        attributes.requestDataSize = entry->postBody.size();
    }
    entry->fetch = emscripten_fetch(&attributes, request.url.c_str());
    if (!entry->fetch) {
        entry->response.error = "the transfer could not be started";
        entry->answered = true;
    }
    running.push_back(std::move(entry));
    return transfer;
}

void FetchHttpClient::Poll() {
    std::vector<std::unique_ptr<Running>> finished;
    for (auto& entry : running)
        if (entry->answered) finished.push_back(std::move(entry));
    // The entries moved out left null slots. They must go before the callbacks run, since a later
    // pass over the list would dereference them.
    std::erase(running, nullptr);
    // Callbacks may send new transfers; they see a consistent list.
    for (auto& entry : finished) entry->transfer->Complete(std::move(entry->response));
}

}  // namespace engine
