#pragma once
// The extra rewards of a check-in entry ("type,number,time;..."), gathered for good; the
// check-in grants nothing from them.

#include <optional>
#include <string_view>
#include <vector>

class ExtraGift {
public:
    struct RewardAttribute {
        int Type = 0;
        int Number = 0;
        int Time = 0;
    };

    ExtraGift() = delete;

    // Appends one attribute per ";" piece; a piece that is not three integers is logged and skipped.
    static void Setting(std::string_view mdata);
    // None while nothing was gathered.
    static std::optional<std::vector<RewardAttribute>> GetExtraReward();
    static std::vector<RewardAttribute>& rewardAttributes();
};
