#pragma once
// The check-in panel on the main scene's "DailyCheckMask": loads the server's reward table,
// picks the day's reward from the device counter and the server's last claim, claims it,
// credits the coins and shows itself with the day of the cycle; a rewarded video doubles
// the coins.

#include <array>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class DailyCheckPanel : public engine::Component {
public:
    enum class RewardNumberType { Number = 0, LimitedTime = 1 };
    enum class RewardType { None = 0 };

    static constexpr int CheckInCoins = 200;  // per claim (and again for the video), whatever the table says
    static constexpr int CycleDays = 7;

    // ---- The panel's objects, from the scene's builder
    struct Parts {
        engine::Weak<engine::Text> day;                           // "Frame/text_day"
        engine::Weak<engine::Text> reward;                        // "Frame/text_reward"
        std::array<engine::Weak<engine::Image>, CycleDays> days;  // "Frame/days/day1" to "day7"
        engine::Weak<engine::Button> collect;                     // "Frame/LoginRewardPanel/btn_getReward"
        engine::Weak<engine::Button> twice;  // "Frame/LoginRewardPanel/btn_getDoubleReward"
    } parts;

    // Reward id (decimal text) -> "reward", "detail", "extra_reward"; entries are only added.
    std::map<std::string, std::map<std::string, std::string>> Dic_RewardList;
    std::string EamplastReward, EampLastTime, EampNowTime;  // of the last table loaded
    bool IsContinueCheck = false;
    int DailyWeek = 1;        // 1: ids 1 to 7, 2: ids 8 to 14
    bool IsAutoClick = true;  // claim as soon as the table is in
    RewardNumberType mRewardNumberType = RewardNumberType::Number;

    static RewardNumberType GetRewardnumberType(int n);

    void OnEnable() override;

    // The account if needed (only "Daily_userid" is stored), then the reward list.
    void GetServerDailyData();
    // The reward-list reply, while "MainScene" is active: the table, then PanelSetting.
    void DailyPanelSetting(const std::string& data);
    // The week half from lastReward, the reward id from the counter; claims when IsAutoClick.
    void PanelSetting(const std::string& lastReward);
    // Counts day mCheckDay, claims id EampDay, then credits the coins and shows the panel.
    void AutoGetReward(int mCheckDay, int EampDay, const std::string& lastReward);
    // Binds the two buttons of "Frame/LoginRewardPanel".
    void ButtonSetting();
    // "Collect": the coins were credited as the panel opened; it goes and the top bar shows them.
    void Close();

    // ---- Control handlers
    void EndCheck();
    void ContinueCheck();
    void ReSetPanelSetting();
    void PanelBaseDataSetting(const std::string& lastReward, const std::string& lastTime,
                              const std::string& nowTime);

private:
    // The day of the cycle and the reward on the panel.
    void ShowDay(int day);

    bool buttonsSet = false;
};
