/*
 * Turns a page's origin into NAME=value settings entries that point at the server behind it; an
 * origin that does not parse as http or https gives an empty list.
 */
#include "app/PageOrigin.h"

#include <optional>

#include "engine/services/Settings.h"
#include "game/online/UrlOrigin.h"

std::vector<std::string> PageOriginSettings(std::string_view origin) {
    // Parsed as every other address of the game is, so an IPv6 host keeps its brackets.
    const std::optional<UrlOrigin> parsed = OriginOf(origin);
    if (!parsed || (parsed->scheme != "http" && parsed->scheme != "https")) return {};
    // The base addresses leave the port out because it travels separately as ServerPort; the
    // promotion, document and sign-in entries use server, which includes it.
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
