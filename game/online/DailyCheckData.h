#pragma once
// The check-in's device counter and the parts of the reward-list reply, read from its raw
// text the way the check-in has always read it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The "result" object of a reward-list reply.
struct DataResult {
    std::string last_reward;  // id claimed last, "0" before any
    std::string last_time;    // Unix ms of that claim; may be empty
    std::string last_time_before;
    std::string now_time;  // the server's Unix ms
};

// One entry of the reward table.
struct DataRewardList {
    int id = 0;
    std::string reward;  // "type,number"
    std::string detail;
    std::string extra_reward;  // "type,number,time;..."
};

class DailyCheckData {
public:
    DailyCheckData() = delete;

    // "Daily_Checked": check-ins counted in this cycle of seven. Reading first puts a stored
    // 7 or more back to 0; writing stores only a changed value.
    static int GetCheckedNumber();
    static void GetCheckedNumber(int value);
    // The stored value as it is, without the reset.
    static int StoredCheckedNumber();

    // The reply without its first and last character, cut at `,"result":`: the second piece.
    // Empty when there is none.
    static std::string ResultText(std::string_view reply);
    // ResultText decoded; none when it is not an object.
    static std::optional<DataResult> Result(std::string_view reply);
    // The entries of a result text: between ":[" and "],", split at "},{". Pieces that are
    // no entry are logged and left out.
    static std::vector<DataRewardList> RewardEntries(std::string_view resultText);
};
