/*
 * Marks type 5 notes as touched when they enter the volume, and as held through when they leave it
 * while the lane's key still has its note check set. NoteChecker reads that mark to choose between
 * a score and a miss.
 */
#include "game/gameplay/HoldChecker.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/gameplay/ButtonManager.h"
#include "game/gameplay/Judgement.h"
#include "game/gameplay/Mover.h"
#include "game/gameplay/NoteObject.h"

void HoldChecker::OnTriggerEnter(engine::GameObject& other) {
    auto* mover = other.GetComponent<Mover>();
    auto* note = other.GetComponent<NoteObject>();
    if (mover && note && note->NoteType() == 5) mover->isTouch = true;
}

void HoldChecker::OnTriggerExit(engine::GameObject& other) {
    auto* note = other.GetComponent<NoteObject>();
    if (!note || note->NoteType() != 5) return;
    // The lane comes from this volume's parent, not from the note; with no key for it, the note
    // stays unmarked.
    ButtonManager* key = ButtonManager::OfLane(Judgement::LaneOf(gameObject()));
    if (key && key->IsNoteCheck()) note->HoldCheck(true);
}
