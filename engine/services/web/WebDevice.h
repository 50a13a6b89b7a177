#pragma once
// The browser as a device: the unique id lives in the preferences as on the desktop,
// reachability is the browser's own, vibration the browser's where it has one, and an
// address opens in a new tab.

#include <string>
#include <string_view>

#include "engine/services/Device.h"

namespace engine {

class Preferences;

class WebDevice : public Device {
public:
    // The same entry as the desktop's.
    static constexpr std::string_view UniqueIdKey = "DeviceUniqueId";

    // offline: reachability answers false (the "Offline" setting).
    WebDevice(Preferences& preferences, bool offline) : preferences(preferences), offline(offline) {}

    std::string UniqueId() override;
    bool IsNetworkReachable() const override;
    void Vibrate() override;
    // Only http and https addresses, in a tab of their own.
    void OpenUrl(std::string_view url) override;
    bool TakeOpenFailure() override;

private:
    Preferences& preferences;
    bool offline;
    std::string uniqueId;     // cached after the first call
    bool openFailed = false;  // an address refused or a tab not opened, not yet told
};

}  // namespace engine
