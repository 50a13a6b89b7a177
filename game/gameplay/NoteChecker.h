#pragma once
// A lane's judgement volume ("collider" + n): a note overlapping it is at the line. A note
// that leaves it unhit is a miss; a hold body that leaves it after being held through
// completes the hold.

#include "engine/core/Component.h"

class NoteChecker : public engine::Component {
public:
    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;

    // A note still moving has left the judgement volume of `lane`: it leaves the lane
    // and is judged, a completed hold or a miss.
    static void LeaveLine(engine::GameObject& other, int lane);
};
