#include "app/PageOrigin.h"

#include <curl/curl.h>

#include <memory>
#include <optional>

#include "engine/services/Settings.h"

namespace {

struct Origin {
    std::string scheme, host, port;
};

// Parsed as every other address of the game is, so an IPv6 host keeps its brackets.
std::optional<Origin> ParseOrigin(std::string_view origin) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(origin).c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    auto part = [&](CURLUPart which, unsigned flags) -> std::optional<std::string> {
        char* text = nullptr;
        if (curl_url_get(url.get(), which, &text, flags) != CURLUE_OK) return std::nullopt;
        std::string value(text);
        curl_free(text);
        return value;
    };
    auto scheme = part(CURLUPART_SCHEME, 0);
    auto host = part(CURLUPART_HOST, 0);
    auto port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || !port || (*scheme != "http" && *scheme != "https")) return std::nullopt;
    return Origin{*scheme, *host, *port};
}

}  // namespace

std::vector<std::string> PageOriginSettings(std::string_view origin) {
    const std::optional<Origin> parsed = ParseOrigin(origin);
    if (!parsed) return {};
    const std::string base = parsed->scheme + "://" + parsed->host;
    const std::string server = base + ":" + parsed->port;
    const auto entry = [](const char* key, const std::string& value) {
        return engine::Settings::EnvironmentName(key) + "=" + value;
    };
    return {entry("DevelopmentBaseUrl", base),
            entry("ReleaseBaseUrl", base),
            entry("ServerPort", parsed->port),
            entry("PromotionBaseUrl", server + "/"),
            entry("PromotionCatalogueUrl", server + "/V2/GameAndroid.xml"),
            entry("DocumentsHost", server),
            entry("SocialProviderUrl", server + "/")};
}
