/*
 * Cuts a check-in entry's extra-reward text into number triples and appends them to one list
 * shared by the whole run; GetExtraReward returns a copy of it, rewardAttributes the list itself.
 */
#include "game/online/ExtraGift.h"

#include <string>

#include "engine/core/Log.h"
#include "game/common/NumberText.h"

namespace {

std::vector<std::string_view> Split(std::string_view text, char at) {
    std::vector<std::string_view> pieces;
    // The pieces are views into the given text, so they are valid only as long as it is.
    for (size_t found; (found = text.find(at)) != std::string_view::npos; text.remove_prefix(found + 1))
        pieces.push_back(text.substr(0, found));
    pieces.push_back(text);
    return pieces;
}

}  // namespace

std::vector<ExtraGift::RewardAttribute>& ExtraGift::rewardAttributes() {
    static std::vector<RewardAttribute> attributes;
    return attributes;
}

void ExtraGift::Setting(std::string_view mdata) {
    for (std::string_view piece : Split(mdata, ';')) {
        const auto values = Split(piece, ',');
        // These stay empty unless there are three values, so "1,5" fails the test below just like
        // a piece with a non-number.
        std::optional<int> type, number, time;
        if (values.size() == 3) {
            type = NumberText::ParseInt(values[0]);
            number = NumberText::ParseInt(values[1]);
            time = NumberText::ParseInt(values[2]);
        }
        if (!type || !number || !time) {
            engine::LogError("ExtraGift: \"" + std::string(piece) + "\" is not type,number,time.");
            continue;
        }
        rewardAttributes().push_back({*type, *number, *time});
    }
}

std::optional<std::vector<ExtraGift::RewardAttribute>> ExtraGift::GetExtraReward() {
    if (rewardAttributes().empty()) return std::nullopt;
    return rewardAttributes();
}
