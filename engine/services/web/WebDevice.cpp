/*
 * Serves the device calls through small inline JavaScript functions, with the id kept in the
 * preferences. OpenUrl checks an address before the browser sees it and notes a refusal in a flag,
 * which TakeOpenFailure reads and clears, so a caller asks right after opening.
 */
#include "engine/services/web/WebDevice.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/services/KeptDeviceId.h"

namespace engine {
namespace {

// clang-format off
EM_JS(int, BrowserOnline, (), { return navigator.onLine ? 1 : 0; });
EM_JS(void, BrowserVibrate, (), { if (navigator.vibrate) navigator.vibrate(50); });
// Without an opener the tab cannot reach the game; the browser then tells nothing of a blocked one.
EM_JS(void, BrowserOpenTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
// clang-format on

}  // namespace

std::string WebDevice::UniqueId() {
    if (uniqueId.empty()) uniqueId = KeptDeviceId(preferences, UniqueIdKey);
    return uniqueId;
}

bool WebDevice::IsNetworkReachable() const {
    // The setting wins without asking the browser. A yes from the browser means there is a
    // network, not that a server answers.
    return !offline && BrowserOnline() != 0;
}

void WebDevice::Vibrate() {
    Log("Vibrate");
    BrowserVibrate();
}

void WebDevice::OpenUrl(std::string_view url) {
    // Taken as unsigned so that UTF-8 bytes pass: 0xC3 is 195 here, but as a signed char it would
    // be -61 and count as a control character.
    const bool control =
        std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if (control || !(url.starts_with("http://") || url.starts_with("https://"))) {
        LogWarning("OpenUrl refused an address that is not a plain http or https address.");
        openFailed = true;
        return;
    }
    // A string_view need not end with a null, which UTF8ToString looks for; the temporary string
    // supplies it and lives until the call returns.
    BrowserOpenTab(std::string(url).c_str());
}

bool WebDevice::TakeOpenFailure() {
    return std::exchange(openFailed, false);
}

}  // namespace engine
