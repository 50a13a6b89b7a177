/*
 * Runs HTTP transfers through one curl multi handle that is shared by every request of a client.
 * Send builds a Running entry and queues it, even when its answer or failure is already known;
 * Poll lets curl work, turns each finished transfer into an HttpResponse and then calls Complete.
 * A null easy handle marks an entry that curl does not hold and that the next Poll completes.
 * Progress therefore depends on Poll being called again and again.
 */
#include "engine/services/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/services/HttpRequestText.h"

namespace engine {

// Kept behind a unique_ptr because curl stores raw pointers to the entry, its error text and its
// form body: the address must not change when the running list grows or shrinks.
struct CurlHttpClient::Running {
    std::shared_ptr<HttpTransfer> transfer;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string postBody;
    HttpResponse response;
    std::size_t maxBodyBytes = 0;
    bool overLimit = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the header list. Both calls accept
    // null. A handle that was added to the multi must already have been removed from it.
    ~Running() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

namespace {

// Counts the decoded bytes, so a compressed reply is held to the same limit as a plain one.
size_t Append(char* data, size_t size, size_t count, void* target) {
    auto* entry = static_cast<CurlHttpClient::Running*>(target);
    std::string& body = entry->response.body;
    // Subtracting cannot wrap, since the body never grows past the limit, while adding the sizes
    // could overflow. With a limit of 100 and 90 bytes held, a chunk of 10 is kept and one of 16
    // stops the transfer.
    if (size * count > entry->maxBodyBytes - body.size()) {
        // Poll reads this flag to tell the limit from other write errors.
        entry->overLimit = true;
        return CURL_WRITEFUNC_ERROR;
    }
    body.append(data, size * count);
    return size * count;
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    static std::once_flag initialised;
    // curl's global setup is per process, so it runs once however many clients are made.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    if (!multi) LogError("HTTP client could not start; every transfer will fail.");
}

CurlHttpClient::~CurlHttpClient() {
    // Handles leave the multi before clear() cleans them up through ~Running, and the multi itself
    // goes last.
    for (auto& entry : running) curl_multi_remove_handle(multi, entry->easy);
    running.clear();
    curl_multi_cleanup(multi);
}

std::shared_ptr<HttpTransfer> CurlHttpClient::Send(HttpRequest request, HttpTransfer::Callback onDone) {
    auto entry = std::make_unique<Running>();
    entry->transfer = std::make_shared<HttpTransfer>();
    entry->transfer->SetCallback(std::move(onDone));
    entry->easy = curl_easy_init();
    // Taken now, because entry is moved into the list before each return.
    std::shared_ptr<HttpTransfer> transfer = entry->transfer;
    entry->maxBodyBytes = request.maxBodyBytes;
    if (const std::string path = FileUrlPath(request.url); !path.empty()) {
        // A file address is read here, on the caller's thread; only its completion waits for Poll.
        entry->response = ReadFileUrl(path, request.maxBodyBytes);
        curl_easy_cleanup(entry->easy);
        // Null keeps ~Running from cleaning the handle a second time and tells Poll that the entry
        // is ready.
        entry->easy = nullptr;
        running.push_back(std::move(entry));
        return transfer;
    }
    CURL* easy = entry->easy;
    if (!multi || !easy) {
        // Completed from the next Poll like any other failure, never from inside Send.
        entry->response.error = "the HTTP client is not available";
        curl_easy_cleanup(easy);
        entry->easy = nullptr;
        running.push_back(std::move(entry));
        return transfer;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same two schemes, so a web reply cannot lead curl on to a file or
    // another protocol.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // Keeps curl from using signals for its timeouts, which would disturb other threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, entry.get());
    // A declared length over the limit fails before any byte is kept.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, entry->errorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, entry.get());
    const double timeout = request.timeoutSeconds > 0 ? request.timeoutSeconds : HttpLimits::TimeoutSeconds;
    // curl takes 0 as no timeout at all, hence the floor of 1: 0.25 s gives 250, while 0.0004 s
    // rounds to 0 and becomes 1.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(timeout * 1000)));
    if (request.method == HttpRequest::Method::Post) {
        // curl does not copy these bytes, so they live in the entry until the transfer ends. The
        // explicit size spares curl from looking for a terminating null.
        entry->postBody = FormBody(request.form);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(entry->postBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, entry->postBody.c_str());
    }
    for (const auto& [name, value] : request.headers) {
        std::string line = name + ": " + value;
        // On failure the append returns null and leaves the old list valid; overwriting the
        // pointer with that null would leak the list.
        if (curl_slist* grown = curl_slist_append(entry->headers, line.c_str())) entry->headers = grown;
    }
    if (entry->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, entry->headers);
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        // The entry is still queued below, so this failure also reaches the caller through Poll.
        entry->response.error = "the transfer could not be started";
        curl_easy_cleanup(easy);
        entry->easy = nullptr;
    }
    running.push_back(std::move(entry));
    return transfer;
}

void CurlHttpClient::Poll() {
    if (running.empty()) return;
    std::vector<std::unique_ptr<Running>> finished;
    // Entries that never reached curl (file reads, failures to start) complete now.
    for (auto& entry : running) {
        // Moving an entry out leaves a null slot. The slots stay until the erase below, so this
        // loop never changes the vector it walks.
        if (!entry->easy) finished.push_back(std::move(entry));
    }
    if (multi) {
        int stillRunning = 0;
        // Does the work that is possible now and returns without waiting for the network.
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Running* done = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
            // Finds the owning slot, so that ownership can move to the finished list.
            auto it = std::find_if(running.begin(), running.end(), [&](auto& e) { return e.get() == done; });
            if (it == running.end()) continue;
            HttpResponse& response = done->response;
            // Copied before the handle is removed below, because removal invalidates the message.
            CURLcode result = message->data.result;
            curl_easy_getinfo(done->easy, CURLINFO_RESPONSE_CODE, &response.status);
            // Tested first, since a transfer stopped by Append also ends with a curl error. The
            // partial body is dropped, so no cut-off reply is delivered.
            if (done->overLimit || result == CURLE_FILESIZE_EXCEEDED) {
                response.outcome = HttpResponse::Outcome::TransportError;
                response.error = ReplyTooLarge(done->maxBodyBytes);
                response.body = {};
            } else if (result != CURLE_OK) {
                response.outcome = HttpResponse::Outcome::TransportError;
                // curl may leave the buffer empty; its general text for the code then stands in.
                response.error = done->errorText[0] ? done->errorText : curl_easy_strerror(result);
            } else if (response.status >= 400) {
                // The body is kept, so a 404 arrives with both its status and the page the server
                // sent.
                response.outcome = HttpResponse::Outcome::HttpError;
                response.error = "HTTP status " + std::to_string(response.status);
            } else {
                response.outcome = HttpResponse::Outcome::Success;
            }
            curl_multi_remove_handle(multi, done->easy);
            finished.push_back(std::move(*it));
        }
    }
    std::erase(running, nullptr);
    // Callbacks may send new transfers; they see a consistent list.
    for (auto& entry : finished) entry->transfer->Complete(std::move(entry->response));
}

void CurlHttpClient::Wait(int milliseconds) {
    // Only waits; a Poll must follow to move data and complete transfers. Without a multi handle
    // it returns at once.
    if (multi) curl_multi_poll(multi, nullptr, 0, milliseconds, nullptr);
}

}  // namespace engine
