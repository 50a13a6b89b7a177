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
    // Whether an address given to OpenUrl since the last call was refused or its opener
    // failed (no browser); asked once, it is cleared.
    virtual bool TakeOpenFailure() { return false; }
};

}  // namespace engine
