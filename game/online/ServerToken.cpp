#include "game/online/ServerToken.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/services/Preferences.h"
#include "game/contract/PreferenceKeys.h"
#include "game/online/DailyUrl.h"
#include "game/online/OnlinePreferences.h"
#include "game/online/ServerUrl.h"
#include "game/online/UrlOrigin.h"

namespace {

bool SameOrigin(const std::optional<UrlOrigin>& target, std::string_view base) {
    return target && OriginOf(base) == target;
}

}  // namespace

void ServerToken::Forget() {
    if (engine::Preferences* preferences = OnlinePreferences::Get())
        preferences->DeleteKey(PreferenceKeys::ServerToken);
}

std::string ServerToken::Get() {
    engine::Preferences* preferences = OnlinePreferences::Get();
    return preferences ? preferences->GetString(PreferenceKeys::ServerToken) : std::string();
}

void ServerToken::KeepFromAccountReply(std::string_view body) {
    engine::Preferences* preferences = OnlinePreferences::Get();
    if (!preferences || !DailyUrl::GetDailyUser_id().empty()) return;
    const auto reply = engine::JsonInput::Parse(body);
    if (!reply.is_object()) return;
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_object()) return;
    const auto token = data->find("token");
    if (token == data->end() || !token->is_string() || token->get_ref<const std::string&>().empty()) {
        engine::LogWarning("The account reply holds no token; writes for this account will be refused.");
        return;
    }
    preferences->SetString(PreferenceKeys::ServerToken, token->get_ref<const std::string&>());
}

engine::HttpRequest::Fields ServerToken::HeadersFor(std::string_view url) {
    // Parsed, never compared as text: "http://host:port@elsewhere/" goes to elsewhere. Both
    // configured servers count, so that asking does not fix ServerUrl's addresses; each on
    // the server port and, as Url_Login_Third is, on its scheme's own.
    const std::optional<UrlOrigin> target = OriginOf(url);
    const std::string port = ":" + std::to_string(ServerUrl::Port());
    bool gameServer = SameOrigin(target, DailyUrl::BaseUrl());
    for (const std::string& base : {ServerUrl::Development_BaseUrl(), ServerUrl::Release_BaseUrl()})
        gameServer = gameServer || SameOrigin(target, base + port) || SameOrigin(target, base);
    if (!gameServer) return {};
    std::string token = Get();
    if (token.empty()) return {};
    return {{"Authorization", "Bearer " + token}};
}

std::string ServerToken::Masked(std::string_view text) {
    constexpr std::string_view member = "\"token\"";
    constexpr const char* blanks = " \t\r\n";
    std::string masked(text);
    for (size_t at = masked.find(member); at != std::string::npos; at = masked.find(member, at + 1)) {
        const size_t colon = masked.find_first_not_of(blanks, at + member.size());
        if (colon == std::string::npos || masked[colon] != ':') continue;
        const size_t open = masked.find_first_not_of(blanks, colon + 1);
        if (open == std::string::npos || masked[open] != '"') continue;
        size_t close = open + 1;
        while (close < masked.size() && masked[close] != '"') close += masked[close] == '\\' ? 2 : 1;
        masked.replace(open + 1, std::min(close, masked.size()) - open - 1, "***");
    }
    return masked;
}
