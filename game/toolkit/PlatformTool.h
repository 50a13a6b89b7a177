#pragma once
// The platform's tools for this Android build: forwards to AndroidTool.

#include <string_view>

namespace TavrentTools {

class PlatformTool {
public:
    PlatformTool() = delete;

    static bool installedApk(std::string_view pkgName);
    static void Application_link(std::string_view pkgName, std::string_view marketPkg);
};

}  // namespace TavrentTools
