/*
 * Fetches the host afresh for each call and turns a missing one into a plain result: false, an
 * empty string or no action.
 */
#include "game/toolkit/AndroidTool.h"

#include "engine/core/Log.h"
#include "game/toolkit/AndroidCallScript.h"

namespace TavrentTools {

bool AndroidTool::installedApk(std::string_view pgName) {
    const auto host = AndroidCallScript::getInstance();
    // A missing host and a list that cannot be read both end as nullopt, so one check covers them.
    // An empty list is a valid answer: it gives false without the log line.
    const auto packages = host ? host->InstalledPackages() : std::nullopt;
    if (!packages) {
        engine::LogError("installedApk: the installed packages cannot be listed");
        return false;
    }
    for (const engine::InstalledPackage& package : *packages) {
        if (package.systemApp) continue;
        if (package.packageName == pgName) return true;
    }
    return false;
}

void AndroidTool::Application_link(std::string_view appPkg, std::string_view marketPkg) {
    if (const auto host = AndroidCallScript::getInstance())
        host->View("market://details?id=" + std::string(appPkg), marketPkg);
}

void AndroidTool::CallVoidFunction(std::string_view functionName) {
    if (const auto host = AndroidCallScript::getInstance()) host->Call(functionName);
}

std::string AndroidTool::CallStringFunction(std::string_view functionName) {
    const auto host = AndroidCallScript::getInstance();
    return host ? host->CallString(functionName) : std::string();
}

}  // namespace TavrentTools
