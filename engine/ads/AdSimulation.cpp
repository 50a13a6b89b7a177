/*
 * Turns settings into the rules the simulated ad network follows. FromSettings cuts the AdFill
 * text at semicolons, stores one fill per ad unit, then reads the video length and the
 * event-thread switch. An unreadable fill or a video length below 1 is logged and passed over, and
 * FillOf later answers per unit from the stored map.
 */
#include "engine/ads/AdSimulation.h"

#include <string_view>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/services/Settings.h"

namespace engine {
namespace {

// The text without the blanks around it, so "a=never; b=fail:1" reads as written.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

AdSimulation AdSimulation::FromSettings(const Settings& settings) {
    AdSimulation simulation;
    const std::string text = settings.GetString("AdFill");
    // The views in the loop point into text, so it has to stay unchanged until the loop ends.
    std::string_view entries = text;
    while (!entries.empty()) {
        const std::size_t end = entries.find(';');
        const std::string_view entry = Trimmed(entries.substr(0, end));
        // Without a semicolon this was the last entry; npos + 1 would wrap to 0 and read the same
        // entry for ever.
        entries = end == std::string_view::npos ? std::string_view() : entries.substr(end + 1);
        if (entry.empty()) continue;
        const std::size_t equals = entry.find('=');
        const std::string_view unit = Trimmed(entry.substr(0, equals));
        const std::optional<AdFill> fill = equals == std::string_view::npos
                                               ? std::nullopt
                                               : AdFill::Parse(Trimmed(entry.substr(equals + 1)));
        if (!fill || unit.empty()) {
            LogWarning("AdFill: \"" + JsonInput::CutText(entry) +
                       "\" is not unit=always|never|delay:SECONDS|fail:N; left out");
            continue;
        }
        // A unit named twice keeps its last readable entry.
        simulation.fill[std::string(unit)] = *fill;
    }
    const int seconds = settings.GetInt("AdVideoSeconds", static_cast<int>(simulation.videoSeconds));
    if (seconds > 0) {
        simulation.videoSeconds = seconds;
    } else {
        LogWarning("AdVideoSeconds must be at least 1; using " +
                   std::to_string(static_cast<int>(simulation.videoSeconds)));
    }
    simulation.eventsOnOwnThread = settings.GetBool("AdEventsOnOwnThread", false);
    return simulation;
}

// A unit without an entry gets a default-built AdFill.
AdFill AdSimulation::FillOf(const std::string& unitId) const {
    const auto found = fill.find(unitId);
    return found == fill.end() ? AdFill{} : found->second;
}

}  // namespace engine
