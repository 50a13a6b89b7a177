#pragma once
// How the simulated ad network behaves, from the settings:
//   "AdFill": "unit=mode;unit=mode" with the modes of AdFill (units not named: always)
//   "AdVideoSeconds": length of a rewarded video
//   "AdEventsOnOwnThread": raise events on a thread of the network's own, as phones may

#include <map>
#include <string>

#include "engine/ads/AdFill.h"

namespace engine {

class Settings;

struct AdSimulation {
    std::map<std::string, AdFill, std::less<>> fill;  // by ad unit id; missing: always
    double videoSeconds = 5;                          // rewarded video length, seconds
    bool eventsOnOwnThread = false;                   // false: events on the main thread

    // Entries that cannot be read are logged and left out.
    static AdSimulation FromSettings(const Settings& settings);
    // The fill of an ad unit.
    AdFill FillOf(const std::string& unitId) const;
};

}  // namespace engine
