/*
 * Keeps the check-in counter in the preferences and cuts the reward-list reply at text markers
 * before any JSON is parsed. ResultText isolates the result, which Result decodes as one object
 * and RewardEntries cuts further into table entries. ReplaceAll turns a longer marker into a
 * single '@', at which Split then cuts.
 */
#include "game/online/DailyCheckData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/Preferences.h"
#include "game/contract/PreferenceKeys.h"
#include "game/online/JsonText.h"
#include "game/online/OnlinePreferences.h"

namespace {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement is not scanned again; from
    // must not be empty, or the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t found; (found = text.find(at, start)) != std::string::npos; start = found + 1)
        pieces.push_back(text.substr(start, found - start));
    // The rest is added even when empty, so n separators give n + 1 pieces and a missing marker
    // shows as a single piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace

int DailyCheckData::GetCheckedNumber() {
    engine::Preferences* preferences = OnlinePreferences::Get();
    if (!preferences) return 0;
    if (preferences->GetInt(PreferenceKeys::DailyChecked, 0) >= 7)
        preferences->SetInt(PreferenceKeys::DailyChecked, 0);
    return preferences->GetInt(PreferenceKeys::DailyChecked, 0);
}

void DailyCheckData::GetCheckedNumber(int value) {
    engine::Preferences* preferences = OnlinePreferences::Get();
    if (preferences && preferences->GetInt(PreferenceKeys::DailyChecked, 0) != value)
        preferences->SetInt(PreferenceKeys::DailyChecked, value);
}

// AutoCheckDaily reads this one: after the seventh claim it gives 7, where the resetting read
// would give 0 and look like a device without check-ins.
int DailyCheckData::StoredCheckedNumber() {
    engine::Preferences* preferences = OnlinePreferences::Get();
    return preferences ? preferences->GetInt(PreferenceKeys::DailyChecked, 0) : 0;
}

std::string DailyCheckData::ResultText(std::string_view reply) {
    if (reply.size() < 2) return {};
    // {"code":200,"result":{"a":1}} loses its outer braces and becomes "code":200@{"a":1}, so the
    // second piece is {"a":1}, complete in itself.
    const auto pieces =
        Split(ReplaceAll(std::string(reply.substr(1, reply.size() - 2)), ",\"result\":", "@"), '@');
    return pieces.size() < 2 ? std::string() : pieces[1];
}

std::optional<DataResult> DailyCheckData::Result(std::string_view reply) {
    const auto json = nlohmann::json::parse(ResultText(reply), nullptr, false);
    if (!json.is_object()) {
        engine::LogError("The reward list's result is no object.");
        return std::nullopt;
    }
    return DataResult{JsonText::Member(json, "last_reward"), JsonText::Member(json, "last_time"),
                      JsonText::Member(json, "last_time_before"), JsonText::Member(json, "now_time")};
}

std::vector<DataRewardList> DailyCheckData::RewardEntries(std::string_view resultText) {
    const auto parts = Split(ReplaceAll(ReplaceAll(std::string(resultText), ":[", "@"), "],", "@"), '@');
    std::vector<DataRewardList> entries;
    if (parts.size() < 2) return entries;
    // The braces stay with their pieces, so {"id":1},{"id":2} becomes two objects that parse
    // alone. An empty array leaves one empty piece, which is logged and skipped.
    for (const std::string& piece : Split(ReplaceAll(parts[1], "},{", "}@{"), '@')) {
        const auto json = nlohmann::json::parse(piece, nullptr, false);
        const auto id = json.is_object() ? json.find("id") : json.end();
        if (!json.is_object() || id == json.end() || !id->is_number_integer()) {
            engine::LogError("A reward entry is not understood: " + piece);
            continue;
        }
        entries.push_back({id->get<int>(), JsonText::Member(json, "reward"), JsonText::Member(json, "detail"),
                           JsonText::Member(json, "extra_reward")});
    }
    return entries;
}
