/*
 * Marks notes as touched while they overlap a lane's judgement volume and settles those that leave
 * it unjudged. OnTriggerExit clears the mark and passes such a note to LeaveLine. That takes it
 * off the lane's list, destroys a type 5 note or parks another in the pool, and then either scores
 * a hold that was kept or counts a miss.
 */
#include "game/gameplay/NoteChecker.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/ParticleEffect.h"
#include "game/common/SceneFind.h"
#include "game/gameplay/ButtonManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Judgement.h"
#include "game/gameplay/Mover.h"
#include "game/gameplay/NoteManager.h"
#include "game/gameplay/NoteObject.h"

void NoteChecker::OnTriggerEnter(engine::GameObject& other) {
    if (auto* mover = other.GetComponent<Mover>()) mover->isTouch = true;
}

void NoteChecker::OnTriggerExit(engine::GameObject& other) {
    auto* mover = other.GetComponent<Mover>();
    auto* note = other.GetComponent<NoteObject>();
    if (!mover || !note) return;
    mover->isTouch = false;
    if (!mover->isCanMove()) return;  // judged already: its jump to the parking place
    LeaveLine(other, Judgement::LaneOf(gameObject()));
}

void NoteChecker::LeaveLine(engine::GameObject& other, int lane) {
    auto* mover = other.GetComponent<Mover>();
    auto* note = other.GetComponent<NoteObject>();
    if (!mover || !note) return;
    NoteManager* notes = NoteManager::instance;
    bool onLane = notes && lane >= 1 && lane <= NoteManager::LaneCount;
    // The pointer leaves the list before the object is destroyed or parked, so the list does not
    // keep a note that is finished.
    if (onLane) std::erase(notes->noteList[lane - 1], &other);
    int type = note->NoteType();
    if (type == 5) {
        // The note is still read and marked further down, so this relies on Destroy leaving it
        // usable until the function ends.
        other.Destroy();
    } else {
        if (onLane) notes->notePool[lane - 1].push_back(&other);
        // Stopped before it is moved, so that an exit reported for the jump is not judged a second
        // time.
        mover->isCanMove(false);
        other.transform().localPosition = Judgement::ParkingPlace();
    }
    // The lane's hold effect is switched off for a note of any type that leaves here, scored or
    // missed.
    if (engine::GameObject* effect = SceneFind::Under("path" + std::to_string(lane), "holdEffect")) {
        if (auto* particles = effect->GetComponent<engine::ParticleEffect>()) particles->Stop();
        effect->SetActive(false);
    }
    // Looked up for type 5 only, so another note passing by leaves the key's hold state alone.
    ButtonManager* key = type == 5 ? ButtonManager::OfLane(lane) : nullptr;
    // A key still holding here held all through the hold volume, which lies inside this one:
    // a long frame that carries the body out of both at once must not turn on their order.
    if (key && key->IsNoteCheck()) note->HoldCheck(true);
    if (note->HoldCheck() && type == 5) {
        // The hold is over; a flag left set would make the next hold on this lane look held.
        if (key) key->IsNoteCheck(false);
        // Added before the feedback, which writes the score text, so the 500 points show at once.
        if (GameManager* board = GameManager::instance) board->Score(board->Score() + 500);
        Judgement::HitFeedback(Judgement::Sprite(Judgement::PerfectSprite));
    } else {
        Judgement::Miss();
    }
}
