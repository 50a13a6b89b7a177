/*
 * Sets a note's isTouch when it enters the trigger volume and clears it on exit, ignoring objects
 * without a Mover.
 */
#include "game/gameplay/NoteChecker.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/Mover.h"

void NoteChecker::OnTriggerEnter(engine::GameObject& other) {
    if (auto* mover = other.GetComponent<Mover>()) mover->isTouch = true;
}

void NoteChecker::OnTriggerExit(engine::GameObject& other) {
    if (auto* mover = other.GetComponent<Mover>()) mover->isTouch = false;
}
