#pragma once
// A short lane in the settings layer with notes running along it to a line at the scroll
// speed being chosen: each note is on the lane for the spawn lead / speed, as in a play.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class GameObject;
}

class ScrollPreview : public engine::Component {
public:
    static constexpr double NoteSpacingSeconds = 0.4;

    // The notes' rectangles, children of the lane; as many as can be on it at the slowest speed.
    std::vector<engine::ObjectHandle> notes;
    float lineX = 0;   // x of the line, from the lane's centre, layout units
    float travel = 0;  // the distance a note covers from its entry to the line

    void Speed(double value) { speed = value; }
    // Places the notes for a moment (real seconds): note k is due at k x the spacing.
    void ShowAt(double seconds);
    void Update() override;

private:
    double speed = 1;
    double clock = 0;
};
