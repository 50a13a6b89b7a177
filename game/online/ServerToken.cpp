#include "game/online/ServerToken.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/services/Preferences.h"
#include "game/online/DailyUrl.h"
#include "game/online/OnlinePreferences.h"
#include "game/online/ServerUrl.h"

namespace {

constexpr const char* TokenKey = "ServerToken";

// url lies at base: base itself, or base followed by one of the separators.
bool IsAt(std::string_view url, std::string_view base, std::string_view separators) {
    if (base.empty() || !url.starts_with(base)) return false;
    return url.size() == base.size() || separators.find(url[base.size()]) != std::string_view::npos;
}

}  // namespace

std::string ServerToken::Get() {
    engine::Preferences* preferences = OnlinePreferences::Get();
    return preferences ? preferences->GetString(TokenKey) : std::string();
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
    preferences->SetString(TokenKey, token->get_ref<const std::string&>());
}

engine::HttpRequest::Fields ServerToken::HeadersFor(std::string_view url) {
    // Both configured servers count, so that asking does not fix ServerUrl's addresses.
    const bool gameServer = IsAt(url, ServerUrl::Development_BaseUrl(), ":/?") ||
                            IsAt(url, ServerUrl::Release_BaseUrl(), ":/?") ||
                            IsAt(url, DailyUrl::BaseUrl(), "/?");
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
