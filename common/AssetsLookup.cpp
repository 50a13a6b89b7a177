/*
 * Picks one folder from an ordered list of candidates and records each one it tests. The
 * one-argument FindAssets collects this process's environment and executable path and passes them
 * to the other, which builds the list and stops at the first folder HoldsAssets accepts. If none
 * is accepted, folder stays empty and Error turns the recorded places into a message.
 */
#include "common/AssetsLookup.h"

#include <cstdlib>
#include <system_error>

namespace fourbeat {
namespace {

bool HoldsAssets(const std::filesystem::path& folder) {
    // With an error code, a missing or unreadable folder simply answers false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / "settings.json", ec);
}

std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // If no absolute path can be made, the path is used as given. Normalising works on the text
    // alone: /usr/bin/../share becomes /usr/share.
    return (ec ? path : absolute).lexically_normal();
}

}  // namespace

std::string AssetsLookup::Error() const {
    std::string text = "no assets folder (a folder holding settings.json) at ";
    for (std::size_t i = 0; i < tried.size(); ++i) text += (i == 0 ? "" : ", ") + tried[i];
    return text + "; name one with --assets DIR or FOURBEAT_ASSETS";
}

AssetsLookup FindAssets(const std::filesystem::path& option, const std::string& environment,
                        const std::filesystem::path& program) {
    struct Place {
        std::filesystem::path folder;
        const char* how;
    };
    // What the user names is the answer, right or wrong; the other places are probed.
    std::vector<Place> places;
    if (!option.empty()) {
        places = {{Absolute(option), "--assets"}};
    } else if (!environment.empty()) {
        places = {{Absolute(environment), "FOURBEAT_ASSETS"}};
    } else {
        places = {
            {(Absolute(program).parent_path() / FOURBEAT_INSTALLED_ASSETS).lexically_normal(), "installed"},
            {FOURBEAT_CHECKOUT_ASSETS, "the checkout it was built from"}};
    }
    AssetsLookup lookup;
    for (const Place& place : places) {
        lookup.tried.push_back(place.folder.string() + " (" + place.how + ")");
        if (HoldsAssets(place.folder)) {
            lookup.folder = place.folder;
            break;
        }
    }
    return lookup;
}

AssetsLookup FindAssets(const std::filesystem::path& option) {
    const char* environment = std::getenv("FOURBEAT_ASSETS");
    std::error_code ec;
    // This Linux link names the running executable whatever the working directory or argv[0].
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return FindAssets(option, environment ? environment : "", program);
}

}  // namespace fourbeat
