#pragma once
// "CalibrationMask", the timing calibration of the settings: a still screen (nothing on it
// moves with the beat) that takes taps anywhere and on every lane key, with the taps'
// figures, the suggested timing and Apply, Again and Close.

#include <functional>

namespace engine {
class GameObject;
}

class CalibrationLayer {
public:
    CalibrationLayer() = delete;

    // Builds the hidden layer filling `parent`; `close` closes it, `applied` runs once a
    // timing has been applied.
    static engine::GameObject& Build(engine::GameObject& parent, std::function<void()> close,
                                     std::function<void()> applied);
};
