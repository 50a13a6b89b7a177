/*
 * Turns a reward-list reply into a claim and shows the panel once the claim is answered.
 * GetServerDailyData leads through DailyPanelSetting, which fills Dic_RewardList, to PanelSetting,
 * which works out the reward id, and on to AutoGetReward, whose callback credits the coins. The
 * table must be filled before the claim, because the callback looks the id up there. The device
 * counter in DailyCheckData supplies the day, and the server's last reward only picks the week.
 */
#include "game/online/DailyCheckPanel.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/NumberText.h"
#include "game/contract/AnalyticsEvents.h"
#include "game/contract/SceneNames.h"
#include "game/online/DailyCheckData.h"
#include "game/online/DailyUrl.h"
#include "game/online/DeviceAccount.h"
#include "game/online/ExtraGift.h"
#include "game/online/ServerMgr.h"
#include "game/player/PlayerLocalData.h"
#include "game/player/TopBar.h"
#include "game/toolkit/RewardedVideo.h"

namespace {

constexpr engine::Color Claimed{1, 0.82f, 0.3f, 1};
constexpr engine::Color Waiting{0.3f, 0.26f, 0.5f, 1};

bool InMainScene() {
    return engine::Engine::Current().ActiveSceneName() == SceneNames::Main;
}

}  // namespace

// The argument has no effect: a reward counts as a plain number whatever is passed.
DailyCheckPanel::RewardNumberType DailyCheckPanel::GetRewardnumberType(int) {
    return RewardNumberType::Number;
}

void DailyCheckPanel::OnEnable() {
    if (!buttonsSet) ButtonSetting();
}

void DailyCheckPanel::GetServerDailyData() {
    engine::Weak<DailyCheckPanel> self(this);
    DeviceAccount::Ensure(false, [self] {
        ServerMgr::Instance().DailyServer_Rewardlist(DailyUrl::GetDailyUser_id(), [self] {
            if (self) self->DailyPanelSetting(ServerMgr::Instance().Get_Server_Get_Data().value_or(""));
        });
    });
}

void DailyCheckPanel::DailyPanelSetting(const std::string& data) {
    // The reply may arrive after the scene has changed; it is then dropped before a claim can
    // start.
    if (!InMainScene() || data.find("\"code\":200") == std::string::npos ||
        data.find("\"code\":500") != std::string::npos)
        return;
    const std::optional<DataResult> result = DailyCheckData::Result(data);
    if (!result) return;
    for (const DataRewardList& entry : DailyCheckData::RewardEntries(DailyCheckData::ResultText(data))) {
        // An id already in the table keeps its first entry; a later reply adds only new ids.
        Dic_RewardList.try_emplace(
            std::to_string(entry.id),
            std::map<std::string, std::string>{
                {"reward", entry.reward}, {"detail", entry.detail}, {"extra_reward", entry.extra_reward}});
    }
    IsContinueCheck = false;
    EamplastReward = result->last_reward;
    EampLastTime = result->last_time;
    EampNowTime = result->now_time;
    PanelSetting(result->last_reward);
}

void DailyCheckPanel::PanelSetting(const std::string& lastReward) {
    DailyWeek = 1;
    // Ids 8 to 13 give week 2; 14, the last id, gives week 1 again, and so does text that is no
    // number.
    if (NumberText::ParseInt(lastReward).value_or(0) >= 8) DailyWeek = lastReward == "14" ? 1 : 2;
    // This read also puts a finished cycle of 7 back to 0, so n stays below 7 and n + 1 is the day
    // being claimed.
    const int n = DailyCheckData::GetCheckedNumber();
    engine::Log("签到天数：" + std::to_string(n));
    // Counter 0 in week 1 gives id 1 (0 + 7 - 6); counter 3 in week 2 gives id 11 (3 + 14 - 6).
    const int r = n + CycleDays * DailyWeek - 6;
    if (const auto entry = Dic_RewardList.find(std::to_string(r)); entry != Dic_RewardList.end()) {
        const std::string& reward = entry->second.at("reward");
        const size_t comma = reward.find(',');
        engine::Log("奖励类型：" + reward.substr(0, comma) + "," +
                    (comma == std::string::npos ? std::string() : reward.substr(comma + 1)));
        mRewardNumberType = RewardNumberType::Number;
    }
    if (IsAutoClick) {
        engine::Log(std::to_string(n + 1) + "/" + std::to_string(r) + "/" + lastReward);
        AutoGetReward(n + 1, r, lastReward);
    }
}

void DailyCheckPanel::AutoGetReward(int mCheckDay, int EampDay, const std::string&) {
    engine::Log("点击签到：" + std::to_string(mCheckDay));
    DailyCheckData::GetCheckedNumber(mCheckDay);
    engine::Weak<DailyCheckPanel> self(this);
    ServerMgr::Instance().DailyServer_GetReward(
        DailyUrl::GetDailyUser_id(), std::to_string(EampDay), [self, mCheckDay, EampDay] {
            if (!self) return;
            engine::Log("领取逻辑:" + std::to_string(mCheckDay));
            const auto entry = self->Dic_RewardList.find(std::to_string(EampDay));
            // The table has always held the claimed id; without it there is nothing to show.
            if (entry == self->Dic_RewardList.end()) {
                engine::LogError("DailyCheckPanel: reward " + std::to_string(EampDay) +
                                 " is not in the reward table; nothing is credited.");
                return;
            }
            engine::Log(std::to_string(mCheckDay) + ":" + std::to_string(EampDay) + ":" +
                        entry->second.at("reward"));
            ExtraGift::Setting(entry->second.at("extra_reward"));
            self->mRewardNumberType = RewardNumberType::Number;
            engine::Log("获取奖励：");
            PlayerLocalData::PlayerCoin(PlayerLocalData::PlayerCoin() + CheckInCoins);
            // The texts and day pictures are set before the panel is made visible.
            self->ShowDay(mCheckDay);
            self->gameObject().SetActive(true);
        });
}

void DailyCheckPanel::ButtonSetting() {
    // Set before the look-up, so the listeners are added at most once; a second set would start
    // the video twice per click.
    buttonsSet = true;
    engine::Button* collectButton = parts.collect.Get();
    engine::Button* twiceButton = parts.twice.Get();
    if (!collectButton || !twiceButton) {
        engine::LogError("DailyCheckPanel: the panel's buttons are missing.");
        return;
    }
    engine::Weak<DailyCheckPanel> self(this);
    collectButton->onClick.AddListener([self] {
        if (self) self->Close();
    });
    twiceButton->onClick.AddListener([self] {
        if (!self) return;
        RewardedVideo::Show(*self.Get(), AnalyticsEvents::VideoForDailyCheck, [self] {
            // Checked again because the panel can go while the video runs. This credit comes on
            // top of the claim's: 200 + 200 = 400 coins.
            if (!self) return;
            self->gameObject().SetActive(false);
            PlayerLocalData::PlayerCoin(PlayerLocalData::PlayerCoin() + CheckInCoins);
            TopBar::ShowCoins();
        });
    });
}

void DailyCheckPanel::Close() {
    gameObject().SetActive(false);
    TopBar::ShowCoins();
}

void DailyCheckPanel::EndCheck() {
    engine::Log("中断签到，从头再来");
    DailyCheckData::GetCheckedNumber(0);
}

void DailyCheckPanel::ContinueCheck() {
    engine::Log("中断签到，继续签到");
    IsContinueCheck = true;
    // The table is not loaded again: the last reward kept from the latest reply is used, and with
    // IsAutoClick set this claims at once.
    PanelSetting(EamplastReward);
}

void DailyCheckPanel::ReSetPanelSetting() {
    // Called for its side effect: a stored 7 or more becomes 0.
    DailyCheckData::GetCheckedNumber();
}

void DailyCheckPanel::PanelBaseDataSetting(const std::string& lastReward, const std::string& lastTime,
                                           const std::string& nowTime) {
    // After ContinueCheck the stored values stay as they are, but the week is still chosen from
    // the lastReward passed in.
    if (!IsContinueCheck) {
        EamplastReward = lastReward;
        EampLastTime = lastTime;
        EampNowTime = nowTime;
    }
    PanelSetting(lastReward);
}

void DailyCheckPanel::ShowDay(int day) {
    if (engine::Text* shown = parts.day.Get()) shown->text = "Day " + std::to_string(day) + " of 7";
    if (engine::Text* shown = parts.reward.Get()) shown->text = "+" + std::to_string(CheckInCoins) + " coins";
    for (int i = 1; i <= CycleDays; ++i) {
        // Days count from 1 and the array from 0; for day 3 the first three pictures are Claimed
        // and the other four Waiting.
        if (engine::Image* picture = parts.days[i - 1].Get()) picture->color = i <= day ? Claimed : Waiting;
    }
}
