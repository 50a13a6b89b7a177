#pragma once
// The iOS counterparts of AndroidTool. The App Store's host is the setting "AppStoreHost".

#include <string>
#include <string_view>

namespace engine {
class Settings;
}

namespace TavrentTools {

class IOSTool {
public:
    IOSTool() = delete;

    static void UseSettings(const engine::Settings& settings);

    // There is no installed check on iOS.
    static bool installedApk(std::string_view pkgName);
    // Opens the App Store's review page of the application.
    static void Application_link(std::string_view appid);
    // The address Application_link opens.
    static std::string ReviewPageUrl(std::string_view appid);

private:
    static inline std::string appStoreHost = "itunes.apple.com";
};

}  // namespace TavrentTools
