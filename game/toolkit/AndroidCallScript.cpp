/*
 * Hands out the engine's native host, asking the engine again whenever the weak reference is
 * empty, so a missing host is logged on each call.
 */
#include "game/toolkit/AndroidCallScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"

namespace TavrentTools {

std::shared_ptr<engine::NativeHost> AndroidCallScript::getInstance() {
    if (auto cached = jo.lock()) return cached;
    std::shared_ptr<engine::NativeHost> host = engine::GetServices().host;
    if (!host) engine::LogError("AndroidCallScript: the platform has no native host");
    jo = host;
    return host;
}

}  // namespace TavrentTools
