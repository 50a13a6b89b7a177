#pragma once
// The desktop as a device: the unique id lives in the preferences, vibration is logged,
// addresses open with xdg-open.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Device.h"

namespace engine {

class Preferences;

class DesktopDevice : public Device {
public:
    // The preferences entry that keeps the unique id.
    static constexpr std::string_view UniqueIdKey = "DeviceUniqueId";

    // offline: reachability answers false (the "Offline" setting). opener: the program that
    // opens an address, found on PATH.
    DesktopDevice(Preferences& preferences, bool offline, std::string opener = "xdg-open");
    ~DesktopDevice() override;

    std::string UniqueId() override;
    bool IsNetworkReachable() const override { return !offline; }
    void Vibrate() override;
    // Only http, https and file addresses; the address is one argument, never a shell line.
    void OpenUrl(std::string_view url) override;
    bool TakeOpenFailure() override;

private:
    void ReapOpeners();

    Preferences& preferences;
    bool offline;
    std::string opener;
    std::string uniqueId;        // cached after the first call
    std::vector<pid_t> openers;  // launched and not yet reaped
    bool openFailed = false;     // an address refused or an opener that failed, not yet told
};

}  // namespace engine
