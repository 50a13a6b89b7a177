/*
 * Answers mobile-style host requests with desktop means. Installed packages are derived from
 * desktop entries through the configured table, and View translates store addresses into web
 * addresses before handing them to Open. Call and CallString only log. ReportVideoReady instead
 * hooks into the frame loop and sends its messages through the work queue, so it depends on the
 * engine staying alive while the hook or a posted message is pending.
 */
#include "engine/services/DesktopNativeHost.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/HostMessage.h"
#include "engine/core/Log.h"
#include "engine/services/DesktopEntries.h"
#include "engine/services/Settings.h"

namespace engine {
namespace {

constexpr std::string_view MarketPrefix = "market://details?id=";
constexpr std::string_view AppStoreScheme = "itms-apps://";
constexpr std::string_view EntrySuffix = ".desktop";

// Package ids are dotted names: nothing that could change the address they are put into.
bool IsPackageId(std::string_view id) {
    // Characters such as "&", "#", "/" and "%" fail this test, so the id stays a single query
    // value once appended to the store address. The unsigned char parameter matters because
    // isalnum is undefined for negative values.
    return !id.empty() && id.size() <= 255 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_';
    });
}

// Strings are quoted and floats use to_string's six decimals, so "a" and 1.5 print as "a",
// 1.500000.
std::string Describe(const std::vector<HostArgument>& arguments) {
    std::string text;
    for (const HostArgument& argument : arguments) {
        if (!text.empty()) text += ", ";
        if (const auto* value = std::get_if<std::string>(&argument))
            text += "\"" + *value + "\"";
        else
            text += std::to_string(std::get<float>(argument));
    }
    return text;
}

}  // namespace

DesktopNativeHost::Config DesktopNativeHost::FromSettings(const Settings& settings) {
    Config config{
        .applicationFolders = ApplicationFolders(),
        .storeWebUrl = settings.GetString("StoreWebUrl", "https://play.google.com/store/apps/details?id=")};
    std::stringstream table(settings.GetString("DesktopAppEntries"));
    for (std::string pair; std::getline(table, pair, ',');) {
        const auto equals = pair.find('=');
        // Both sides of the first "=" must be non-empty: "=b.desktop" and "com.a=" are logged and
        // left out, while an empty piece, as between two commas, is skipped silently. For a
        // repeated package id the last pair wins.
        if (equals == std::string::npos || equals == 0 || equals + 1 == pair.size()) {
            if (!pair.empty()) LogError("DesktopAppEntries: \"" + pair + "\" is not id=entry; left out");
            continue;
        }
        config.entryOfPackage.insert_or_assign(pair.substr(0, equals), pair.substr(equals + 1));
    }
    return config;
}

DesktopNativeHost::DesktopNativeHost(Config config) : config(std::move(config)) {}

std::optional<std::vector<InstalledPackage>> DesktopNativeHost::InstalledPackages() {
    // The table is inverted because the scan starts from entries. If two packages name the same
    // entry, emplace keeps the first, which is the package id that sorts lower.
    std::map<std::string, std::string, std::less<>> packageOfEntry;
    for (const auto& [package, entry] : config.entryOfPackage) packageOfEntry.emplace(entry, package);
    std::vector<InstalledPackage> packages;
    for (const DesktopEntry& entry : ReadDesktopEntries(config.applicationFolders)) {
        if (entry.hidden) continue;
        std::string package;
        // A mapping from the table takes precedence over the file name; without one,
        // "org.a.desktop" is reported as "org.a".
        if (auto mapped = packageOfEntry.find(entry.id); mapped != packageOfEntry.end())
            package = mapped->second;
        else if (entry.id.ends_with(EntrySuffix))
            package = entry.id.substr(0, entry.id.size() - EntrySuffix.size());
        const bool system =
            std::find(entry.categories.begin(), entry.categories.end(), "System") != entry.categories.end();
        packages.push_back({std::move(package), system});
    }
    return packages;
}

void DesktopNativeHost::View(std::string_view data, std::string_view targetPackage) {
    // Prefixes are matched case-sensitively, and an address matching none of the branches is
    // logged and not opened.
    if (data.starts_with(MarketPrefix)) {
        const std::string_view id = data.substr(MarketPrefix.size());
        if (!IsPackageId(id)) {
            LogError("store page: \"" + std::string(id) + "\" is not a package id; not opened");
            return;
        }
        Log("store page of " + std::string(id) + " (for " + std::string(targetPackage) + ") in the browser");
        Open(config.storeWebUrl + std::string(id));
    } else if (data.starts_with(AppStoreScheme)) {
        Open("https://" + std::string(data.substr(AppStoreScheme.size())));
    } else if (data.starts_with("http://") || data.starts_with("https://")) {
        Open(std::string(data));
    } else {
        LogError("native host: cannot show " + std::string(data));
    }
}

void DesktopNativeHost::Call(std::string_view method, const std::vector<HostArgument>& arguments) {
    Log("native host: " + std::string(method) + "(" + Describe(arguments) + ")");
}

std::string DesktopNativeHost::CallString(std::string_view method) {
    Log("native host: " + std::string(method) + "() has no desktop answer");
    // An empty string is the reply to every method, so callers must be able to handle it.
    return {};
}

Subscription DesktopNativeHost::ReportVideoReady(Engine& engine, std::vector<ReadyReport> reports) {
    // A restart loads the same scene again, and its player must hear "ready" again.
    auto seen = std::make_shared<int>(0);
    // The counter sits behind a shared pointer because the lambda's captures are const when it
    // runs, and copies of the hook must share one count.
    return engine.AddFrameHook(
        FramePhase::Cleanup, [&engine, seen, reports = std::move(reports)](const Time&) {
            // Comparing load counts instead of scene names is what detects a reload of the same
            // scene. The count starts at 0, so a scene loaded before registration is still
            // reported on the hook's first run. Several loads between two runs produce one round
            // of reports, for the scene then active.
            if (engine.SceneLoads() == *seen) return;
            *seen = engine.SceneLoads();
            for (const ReadyReport& report : reports) {
                if (report.scene != engine.ActiveSceneName()) continue;
                // Posting defers the message until the work queue runs it, outside this loop. The
                // report is captured by value, so the posted work does not depend on the hook's
                // own list.
                engine.GetWorkQueue().Post(
                    [&engine, report] { SendMessage(engine, report.objectName, report.method, "ready"); });
            }
        });
}

void DesktopNativeHost::Open(const std::string& url) {
    // A configured openUrl replaces the system browser completely and handles its own failures;
    // SDL_OpenURL signals failure with a nonzero result.
    if (config.openUrl) {
        config.openUrl(url);
    } else if (SDL_OpenURL(url.c_str()) != 0) {
        LogError("cannot open " + url + ": " + SDL_GetError());
    }
}

}  // namespace engine
