/*
 * Gives HTTP clients the parts of a request that need no network: address parsing, local file
 * replies and form encoding. A path from FileUrlPath can go to ReadFileUrl, which answers with an
 * HttpResponse like any transfer. The functions keep no state between calls.
 */
#include "engine/services/HttpRequestText.h"

#include <curl/curl.h>

#include <string_view>

#include "engine/core/OwnFiles.h"

namespace engine {

std::string FileUrlPath(const std::string& url) {
    std::string path;
    CURLU* parsed = curl_url();
    char* part = nullptr;
    if (parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK && std::string_view(part) == "file") {
        curl_free(part);
        // Cleared so that the shared curl_free below cannot free the scheme a second time.
        part = nullptr;
        if (curl_url_get(parsed, CURLUPART_PATH, &part, CURLU_URLDECODE) == CURLUE_OK) path = part;
    }
    curl_free(part);
    curl_url_cleanup(parsed);
    return path;
}

HttpResponse ReadFileUrl(const std::string& path, std::size_t maxBytes) {
    HttpResponse response;
    std::string reason;
    if (auto bytes = ReadRegularFile(path, maxBytes, &reason)) {
        // The status stays 0 for a file, so success shows in the outcome alone.
        response.outcome = HttpResponse::Outcome::Success;
        response.body = std::move(*bytes);
    } else {
        // The reason names the path, which callers may log; keep only what went wrong.
        const auto colon = reason.rfind(": ");
        // A reason ending in "x: y" becomes "file: y"; one without a colon is kept whole.
        response.error = "file: " + (colon == std::string::npos ? reason : reason.substr(colon + 2));
    }
    return response;
}

std::string FormBody(const HttpRequest::Fields& fields) {
    std::string body;
    // libcurl ignores the handle of an escape.
    auto escape = [&](const std::string& text) {
        // Length 0 makes libcurl use strlen, which still yields an empty escape for an empty
        // string.
        char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
        if (escaped) body += escaped;
        curl_free(escaped);
    };
    for (const auto& [name, value] : fields) {
        // Each field adds at least '=', so the body is empty only before the first one: {a, "1
        // 2"}, {b, "&"} gives "a=1%202&b=%26".
        if (!body.empty()) body += '&';
        escape(name);
        body += '=';
        escape(value);
    }
    return body;
}

std::string ReplyTooLarge(std::size_t maxBytes) {
    return "the reply is larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace engine
