/*
 * Keeps three process-wide strings that UseSettings replaces and the accessors read, and builds
 * document addresses from the host.
 */
#include "game/shell/StartSettings.h"

#include <algorithm>
#include <cctype>

#include "engine/services/Settings.h"
#include "game/contract/SettingKeys.h"

namespace {

std::string analyticsKey = "000000000000000000000000";
std::string analyticsChannel = "Google Play";
std::string documentsHost = "http://127.0.0.1:8480";

}  // namespace

void StartSettings::UseSettings(const engine::Settings& settings) {
    analyticsKey = settings.GetString(SettingKeys::AnalyticsKey, analyticsKey);
    analyticsChannel = settings.GetString(SettingKeys::AnalyticsChannel, analyticsChannel);
    documentsHost = settings.GetString(SettingKeys::DocumentsHost, documentsHost);
}

const std::string& StartSettings::AnalyticsKey() {
    return analyticsKey;
}

const std::string& StartSettings::AnalyticsChannel() {
    return analyticsChannel;
}

std::string StartSettings::DocumentUrl(std::string_view path) {
    // Slashes are trimmed from a copy of the host and from the path, so exactly one joins them: a
    // host ending in "//" and "/protocol/tos.txt" meet in a single "/".
    std::string host = documentsHost;
    while (!host.empty() && host.back() == '/') host.pop_back();
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return host + "/" + std::string(path);
}

// Upper and lower case both pass. The unsigned char parameter matters, as isxdigit is undefined
// for negative values.
bool StartSettings::IsAnalyticsKey(std::string_view key) {
    return key.size() == 24 &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}
