#pragma once
// A lane's judgement volume ("collider" + n): a note overlapping it is at the line. What a
// note that leaves it earns is the play session's to judge; the volume marks the overlap.

#include "engine/core/Component.h"

class NoteChecker : public engine::Component {
public:
    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;
};
