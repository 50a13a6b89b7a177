/*
 * Maps each input kind and outcome to a fixed word and back again. The lookups by name compare
 * against the words the switches return, so a spelling is written once and both directions agree
 * on it.
 */
#pragma once
// The names of input kinds and outcomes in a replay document.

#include <optional>
#include <string_view>

#include "game/play/PlaySession.h"

namespace play {

inline const char* KindName(InputKind kind) {
    switch (kind) {
        case InputKind::Down:
            return "down";
        case InputKind::Up:
            return "up";
        case InputKind::Flick:
            return "flick";
    }
    // Reached only by a value outside the listed kinds, which then reads back as Down.
    return "down";
}

inline const char* OutcomeName(InputOutcome outcome) {
    switch (outcome) {
        case InputOutcome::None:
            return "none";
        case InputOutcome::Perfect:
            return "perfect";
        case InputOutcome::Cool:
            return "cool";
        case InputOutcome::Held:
            return "held";
        case InputOutcome::Early:
            return "early";
    }
    return "none";
}

inline std::optional<InputKind> KindNamed(std::string_view name) {
    for (InputKind kind : {InputKind::Down, InputKind::Up, InputKind::Flick})
        if (name == KindName(kind)) return kind;
    // Matching is exact, case included: "Down" gives none.
    return std::nullopt;
}

inline std::optional<InputOutcome> OutcomeNamed(std::string_view name) {
    // A new outcome must join this list as well as the switch, or its name could be written but
    // not read back.
    for (InputOutcome outcome : {InputOutcome::None, InputOutcome::Perfect, InputOutcome::Cool,
                                 InputOutcome::Held, InputOutcome::Early})
        if (name == OutcomeName(outcome)) return outcome;
    return std::nullopt;
}

}  // namespace play
