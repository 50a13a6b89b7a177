#pragma once
// The main scene's daily check: makes the device account on first use, asks the server
// when the last check-in was and opens the check-in panel when one is due. A check-in day
// begins at 02:00 device time.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"

class AutoCheckDaily : public engine::Component {
public:
    bool CanCheck = false;  // the last due test found a check-in due

    void Start() override;

    // The account if needed (also setting the record's userID), then the reward list.
    void GetServerDailyData();
    // The reward-list reply: ignored unless it holds "code":200 and no "code":500.
    void DailyPanelSetting(const std::string& data);
    // The due test on the last claim and the server's now (Unix ms as text); opens the panel
    // when due, or when this device has counted no check-in yet.
    void BaseDataSetting(const std::string& lastTime, const std::string& nowTime);
    // Loads the panel, only while "MainScene" is the active scene.
    void AutoOpenDailyPanel();

    // Whether a claim at lastMs leaves one due at nowMs, in the device's local time; none
    // when either text is not a whole number.
    static std::optional<bool> IsDue(const std::string& lastTime, const std::string& nowTime);
};
