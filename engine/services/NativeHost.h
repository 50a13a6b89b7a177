#pragma once
// The native host around the game (on a phone, the application's activity): the installed
// applications, store pages, and the host's own methods called by name.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct InstalledPackage {
    std::string packageName;  // the application's package id
    bool systemApp = false;   // came with the system rather than installed by the user
};

// A value handed to a host method.
using HostArgument = std::variant<std::string, float>;

class NativeHost {
public:
    virtual ~NativeHost() = default;

    // The installed applications in the host's order; nullopt when the host cannot list them.
    virtual std::optional<std::vector<InstalledPackage>> InstalledPackages() = 0;
    // Shows the address (e.g. "market://details?id=...") in the application targetPackage
    // (empty: whichever handles it).
    virtual void View(std::string_view data, std::string_view targetPackage) = 0;
    // Calls the host method of that name; CallString gives its text result.
    virtual void Call(std::string_view method, const std::vector<HostArgument>& arguments = {}) = 0;
    virtual std::string CallString(std::string_view method) = 0;
};

}  // namespace engine
