#pragma once
// The Android host's services: installed applications, store pages, activity methods.

#include <string>
#include <string_view>

namespace TavrentTools {

class AndroidTool {
public:
    AndroidTool() = delete;

    // A non-system application with this package id is installed; false on any failure.
    static bool installedApk(std::string_view pgName);
    // Opens "market://details?id=" + appPkg in the store application marketPkg.
    static void Application_link(std::string_view appPkg, std::string_view marketPkg);
    // Calls the host activity's method of that name without arguments.
    static void CallVoidFunction(std::string_view functionName);
    static std::string CallStringFunction(std::string_view functionName);
};

}  // namespace TavrentTools
