#pragma once
// The native host on the desktop. Installed applications are the XDG desktop entries: a
// package id matches the entry named in the "DesktopAppEntries" table, else the entry
// "<package id>.desktop"; entries in the "System" category are system applications. Store
// pages open as web pages in the system browser ("StoreWebUrl" followed by the package id;
// an "itms-apps" address as its https page). The host's methods are logged; its video player
// reports ready after the scene loads it is told about.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/services/NativeHost.h"

namespace engine {

class Engine;
class Settings;

class DesktopNativeHost : public NativeHost {
public:
    struct Config {
        std::vector<std::filesystem::path> applicationFolders = {};           // where desktop entries live
        std::map<std::string, std::string, std::less<>> entryOfPackage = {};  // package id -> entry id
        std::string storeWebUrl = {};                                         // the package id is appended
        std::function<void(const std::string& url)> openUrl = {};             // null: the system browser
    };
    // The table is "id=entry.desktop,id=entry.desktop".
    static Config FromSettings(const Settings& settings);

    explicit DesktopNativeHost(Config config);

    std::optional<std::vector<InstalledPackage>> InstalledPackages() override;
    void View(std::string_view data, std::string_view targetPackage) override;
    void Call(std::string_view method, const std::vector<HostArgument>& arguments = {}) override;
    std::string CallString(std::string_view method) override;

    // The video player's ready report: after scene `scene` has loaded, `method` is sent to
    // the object `objectName` through the main-thread work queue.
    struct ReadyReport {
        std::string scene;
        std::string objectName;
        std::string method;
    };
    Subscription ReportVideoReady(Engine& engine, std::vector<ReadyReport> reports);

private:
    void Open(const std::string& url);

    Config config;
};

}  // namespace engine
