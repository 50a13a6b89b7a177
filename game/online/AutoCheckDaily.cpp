/*
 * Fetches the reward list when the component starts and decides from its two times whether the
 * check-in panel should load. Control runs from Start through two asynchronous steps, the account
 * and then the list, into DailyPanelSetting, which hands the times to BaseDataSetting. The panel
 * then requests the list again for itself; here only the times are used.
 */
#include "game/online/AutoCheckDaily.h"

#include <charconv>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "game/contract/SceneNames.h"
#include "game/online/DailyCheckData.h"
#include "game/online/DailyCheckPanel.h"
#include "game/online/DailyUrl.h"
#include "game/online/DeviceAccount.h"
#include "game/online/MainSceneUIMgr.h"
#include "game/online/ServerMgr.h"

namespace {

constexpr int DayStartHour = 2;

// The whole text must be digits with an optional minus: an empty text, "12a" or a value beyond 64
// bits gives none.
std::optional<std::int64_t> Milliseconds(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::tm LocalTime(std::int64_t milliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

}  // namespace

void AutoCheckDaily::Start() {
    GetServerDailyData();
}

void AutoCheckDaily::GetServerDailyData() {
    // The replies can come after this component is gone, so the callback holds it weakly and
    // checks before use.
    engine::Weak<AutoCheckDaily> self(this);
    DeviceAccount::Ensure(true, [self] {
        ServerMgr::Instance().DailyServer_Rewardlist(DailyUrl::GetDailyUser_id(), [self] {
            if (self) self->DailyPanelSetting(ServerMgr::Instance().Get_Server_Get_Data().value_or(""));
        });
    });
}

void AutoCheckDaily::DailyPanelSetting(const std::string& data) {
    engine::Log(data);
    if (data.find("\"code\":200") == std::string::npos || data.find("\"code\":500") != std::string::npos)
        return;
    const std::optional<DataResult> result = DailyCheckData::Result(data);
    if (!result) return;
    BaseDataSetting(result->last_time, result->now_time);
}

std::optional<bool> AutoCheckDaily::IsDue(const std::string& lastTime, const std::string& nowTime) {
    const auto lastMs = Milliseconds(lastTime);
    const auto nowMs = Milliseconds(nowTime);
    if (!lastMs || !nowMs) return std::nullopt;
    // A gap of 86400 seconds is enough at whatever hour; the test below covers shorter ones. After
    // a claim at 23:00 on the 10th, 01:00 on the 11th is not due, as the hour is below 2, but
    // 02:00 is. A claim at 01:30 still belongs to the day before, so 02:10 on the same date is
    // due.
    if (*nowMs / 1000 - *lastMs / 1000 >= 24 * 60 * 60) return true;
    const std::tm last = LocalTime(*lastMs);
    const std::tm now = LocalTime(*nowMs);
    return now.tm_hour >= DayStartHour && (now.tm_mday > last.tm_mday || last.tm_hour < DayStartHour);
}

void AutoCheckDaily::BaseDataSetting(const std::string& lastTime, const std::string& nowTime) {
    CanCheck = false;
    bool due = lastTime.empty() || nowTime.empty();
    if (!due) {
        const std::optional<bool> test = IsDue(lastTime, nowTime);
        if (!test)
            engine::LogError("AutoCheckDaily: the check-in times \"" + lastTime + "\" and \"" + nowTime +
                             "\" are not Unix milliseconds.");
        // Unreadable times count as not due, though the counter test below can still load the
        // panel.
        due = test.value_or(false);
    }
    if (due) {
        CanCheck = true;
        AutoOpenDailyPanel();
    } else if (DailyCheckData::StoredCheckedNumber() <= 0) {
        AutoOpenDailyPanel();
    }
}

void AutoCheckDaily::AutoOpenDailyPanel() {
    if (engine::Engine::Current().ActiveSceneName() != SceneNames::Main) return;
    MainSceneUIMgr* ui = MainSceneUIMgr::Instance();
    engine::GameObject* mask = ui ? ui->DailyCheckMask() : nullptr;
    DailyCheckPanel* panel = mask ? mask->GetComponent<DailyCheckPanel>() : nullptr;
    if (!panel) {
        engine::LogError("AutoCheckDaily: the main scene has no check-in panel.");
        return;
    }
    panel->GetServerDailyData();
}
