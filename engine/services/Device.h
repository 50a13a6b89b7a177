#pragma once
// Device services: identity, reachability, vibration, the system browser.

#include <string>
#include <string_view>

namespace engine {

class Device {
public:
    virtual ~Device() = default;

    // Generated on first use and stored; the same on every later run.
    virtual std::string UniqueId() = 0;
    virtual bool IsNetworkReachable() const = 0;
    virtual void Vibrate() = 0;
    // Opens an address in the system browser.
    virtual void OpenUrl(std::string_view url) = 0;
};

}  // namespace engine
