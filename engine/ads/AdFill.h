#pragma once
// How the simulated network answers loads of one ad unit.

#include <optional>
#include <string_view>

namespace engine {

struct AdFill {
    enum class Mode {
        Always,  // every load fills at the next frame
        Never,   // every load fails with "No fill"
        Delay,   // every load fills after `seconds`
        Fail,    // the first `count` loads fail, later ones fill
    };
    Mode mode = Mode::Always;
    double seconds = 0;  // Delay: how long a load takes
    int count = 0;       // Fail: how many loads fail first

    // "always", "never", "delay:SECONDS" or "fail:N"; nullopt for anything else.
    static std::optional<AdFill> Parse(std::string_view text);
};

}  // namespace engine
