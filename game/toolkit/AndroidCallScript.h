#pragma once
// The host activity of the Android build: the engine's native host, fetched on first use
// and kept for every later call.

#include <memory>

#include "engine/services/NativeHost.h"

namespace TavrentTools {

class AndroidCallScript {
public:
    AndroidCallScript() = delete;

    // The host; null (logged) when the platform has none.
    static std::shared_ptr<engine::NativeHost> getInstance();

private:
    // Weak: the host belongs to the engine's services and goes with them.
    static inline std::weak_ptr<engine::NativeHost> jo;
};

}  // namespace TavrentTools
