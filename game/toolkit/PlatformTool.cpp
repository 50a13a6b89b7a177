/*
 * Passes both calls straight to AndroidTool, so callers such as PromoManager depend on this class
 * alone.
 */
#include "game/toolkit/PlatformTool.h"

#include "game/toolkit/AndroidTool.h"

namespace TavrentTools {

bool PlatformTool::installedApk(std::string_view pkgName) {
    return AndroidTool::installedApk(pkgName);
}

void PlatformTool::Application_link(std::string_view pkgName, std::string_view marketPkg) {
    AndroidTool::Application_link(pkgName, marketPkg);
}

}  // namespace TavrentTools
