/*
 * Sets isTouch on an entering object only if it has a Mover and a NoteObject of type 5.
 */
#include "game/gameplay/HoldChecker.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/Mover.h"
#include "game/gameplay/NoteObject.h"

void HoldChecker::OnTriggerEnter(engine::GameObject& other) {
    auto* mover = other.GetComponent<Mover>();
    auto* note = other.GetComponent<NoteObject>();
    if (mover && note && note->NoteType() == 5) mover->isTouch = true;
}
