/*
 * Opens addresses by starting an opener program as a child process and never waits for it to end.
 * OpenUrl records the child's pid, and ReapOpeners later collects its exit status, on the next
 * OpenUrl, TakeOpenFailure or destruction. A refused address, a failed start and a bad exit all
 * set the same flag, which TakeOpenFailure returns and clears.
 */
#include "engine/services/DesktopDevice.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/services/KeptDeviceId.h"

extern char** environ;

namespace engine {
namespace {

bool HasOpenableScheme(std::string_view url) {
    std::string lower(url.substr(0, std::min<size_t>(url.size(), 8)));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("file://");
}

}  // namespace

DesktopDevice::DesktopDevice(Preferences& preferences, bool offline, std::string opener)
    : preferences(preferences), offline(offline), opener(std::move(opener)) {}

DesktopDevice::~DesktopDevice() {
    // Collects only the openers that have already exited; one still running does not delay
    // shutdown.
    ReapOpeners();
}

std::string DesktopDevice::UniqueId() {
    if (uniqueId.empty()) uniqueId = KeptDeviceId(preferences, UniqueIdKey);
    return uniqueId;
}

void DesktopDevice::Vibrate() {
    Log("Vibrate");
}

void DesktopDevice::OpenUrl(std::string_view url) {
    ReapOpeners();
    // The unsigned type matters: as negative chars, UTF-8 bytes would count as below 0x20.
    bool control = std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if (!HasOpenableScheme(url) || control) {
        LogWarning("OpenUrl refused an address that is not a plain http, https or file address.");
        openFailed = true;
        return;
    }
    // argv needs writable, null-terminated text, which a string_view does not promise.
    std::string address(url);
    char* argv[] = {opener.data(), address.data(), nullptr};
    // The browser must not inherit the game's files and sockets.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 0 to 2 stay open, so the opener shares the game's standard streams.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    // The error is the return value, not errno.
    int error = posix_spawnp(&pid, opener.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        LogError("OpenUrl could not start " + opener + ": " + std::strerror(error));
        openFailed = true;
        return;
    }
    openers.push_back(pid);
}

bool DesktopDevice::TakeOpenFailure() {
    ReapOpeners();
    return std::exchange(openFailed, false);
}

void DesktopDevice::ReapOpeners() {
    // The opener (xdg-open) exits non-zero when it finds no browser to hand the address to.
    std::erase_if(openers, [this](pid_t pid) {
        int status = 0;
        // WNOHANG returns 0 while the child runs, and its pid is kept. The pid itself means it has
        // ended, and -1 that there is nothing to wait for; both drop it from the list. Death by a
        // signal counts as a failure, like a non-zero exit.
        const pid_t reaped = waitpid(pid, &status, WNOHANG);
        if (reaped == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            LogError("OpenUrl: " + opener + " found no browser for the address");
            openFailed = true;
        }
        return reaped != 0;
    });
}

}  // namespace engine
