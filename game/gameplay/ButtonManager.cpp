/*
 * Turns pointer events on a lane's key into presses, flicks and releases on the play session, each
 * at its event's own track time, and shows the matching effects. The key lights up whether or not
 * the play runs, but presses and flicks are judged only through RunningSession. OnPointerUp and
 * OnPointerExit both end in LetGo, where isPointerDown decides which of them reaches the session.
 * touchCount is shared by the keys and tells when the line effect may go out.
 */
#include "game/gameplay/ButtonManager.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Judgement.h"
#include "game/gameplay/NoteManager.h"
#include "game/play/PlaySession.h"

int ButtonManager::touchCount = 0;

ButtonManager* ButtonManager::OfLane(int lane) {
    const NoteManager* notes = NoteManager::instance;
    const GameSceneObjects::Lane* objects = notes && notes->scene ? notes->scene->LaneOf(lane) : nullptr;
    return objects ? objects->key : nullptr;
}

int ButtonManager::longPressCount() {
    return GameManager::instance ? GameManager::instance->Scoreboard().HoldTicks() : 0;
}

void ButtonManager::Awake() {
    // A new play starts with no fingers down.
    touchCount = 0;
}

bool ButtonManager::IsNoteCheck() const {
    play::PlaySession* session = Notes() ? Notes()->Session() : nullptr;
    return session && session->Holding(keyNum);
}

play::PlaySession* ButtonManager::RunningSession() const {
    NoteManager* notes = Notes();
    return notes && notes->getIsPlay() ? notes->Session() : nullptr;
}

double ButtonManager::TrackTimeAt(const engine::PointerEvent& event) const {
    return Notes() ? Notes()->GetTrackTimeAt(event.time) : 0;
}

void ButtonManager::SetKeyLook(const std::shared_ptr<engine::Material>& look) const {
    const GameSceneObjects::Lane* objects = Objects();
    // A null look leaves the mesh with the material it has.
    if (objects && objects->keyMesh && look) objects->keyMesh->material = look;
}

void ButtonManager::ShowTapEffect(bool shown) const {
    const GameSceneObjects::Lane* objects = Objects();
    if (objects && objects->tapEffect) objects->tapEffect->SetActive(shown);
}

void ButtonManager::ShowLineEffect(bool shown) const {
    if (scene && scene->lineEffect) scene->lineEffect->SetActive(shown);
}

void ButtonManager::PlayEffect(engine::GameObject* effect, const std::shared_ptr<engine::Material>& outer,
                               const std::shared_ptr<engine::Material>& inner) const {
    if (!effect) return;
    effect->SetActive(true);
    auto* particles = effect->GetComponent<engine::ParticleEffect>();
    // A null material, as passed when the scene has no board, keeps the one the effect already
    // wears.
    if (particles && outer) particles->material = outer;
    engine::GameObject* child = effect->Find("Particle System (1)");
    auto* childParticles = child ? child->GetComponent<engine::ParticleEffect>() : nullptr;
    if (childParticles && inner) childParticles->material = inner;
    if (particles) particles->Play();
}

void ButtonManager::OnPointerDown(const engine::PointerEvent& event) {
    ShowLineEffect(true);
    touchCount += 1;
    ShowTapEffect(true);
    SetKeyLook(keyMaterialAwake);
    isPointerDown = true;

    play::PlaySession* session = RunningSession();
    // With the play paused or ended the key still lights up, but no note can be hit.
    if (!session) return;
    std::optional<play::JudgedNote> hit = session->Press(keyNum, TrackTimeAt(event));
    const GameSceneObjects::Lane* objects = Objects();
    if (!hit || !objects) return;
    // scene needs no check here: Objects() returns a lane only when scene is set.
    GameManager* board = scene->board;
    PlayEffect(hit->kind == play::NoteKind::Hold ? objects->holdEffect : objects->clickEffect,
               board ? board->blueClick1 : nullptr, board ? board->blueClick2 : nullptr);
}

void ButtonManager::LetGo(const engine::PointerEvent& event) {
    // A lifted pointer also leaves the key, and a pointer passing over it leaves it too: only
    // the first of these lets a pressed key go, so the play takes each release once.
    const bool wasDown = std::exchange(isPointerDown, false);
    // Asks for the session itself, not RunningSession(), so a key lifted after the play has
    // stopped running still ends its hold.
    if (play::PlaySession* session = Notes() ? Notes()->Session() : nullptr; session && wasDown)
        session->Release(keyNum, TrackTimeAt(event));
    if (scene) Judgement::StopHoldEffect(*scene, keyNum);
}

void ButtonManager::OnPointerUp(const engine::PointerEvent& event) {
    touchCount -= 1;
    // The count can fall below zero, because Awake resets it while a finger may still be down and
    // that finger's lift then takes it to -1.
    if (touchCount <= 0) ShowLineEffect(false);
    ShowTapEffect(false);
    SetKeyLook(keyMaterialDefault);
    LetGo(event);
}

// Leaving the key is not a lift: touchCount, the line effect and the pressed look are left for
// OnPointerUp to undo.
void ButtonManager::OnPointerExit(const engine::PointerEvent& event) {
    ShowTapEffect(false);
    LetGo(event);
}

void ButtonManager::OnBeginDrag(const engine::PointerEvent& event) {
    orgDragPos = event.position;
}

void ButtonManager::OnDrag(const engine::PointerEvent& event) {
    // Straight distance in any direction: 12 px across and 16 px down make 20, which is not yet a
    // flick because the distance must exceed FlickDistance.
    dragDistance = (event.position - orgDragPos).Length();
    play::PlaySession* session = RunningSession();
    if (!session) return;
    const double trackTime = TrackTimeAt(event);
    std::optional<int> next = session->NextNote(keyNum, trackTime);
    // While the lane's next note is not a flick the origin stays put, so the distance already
    // dragged counts as soon as a flick becomes the next note.
    if (!next || session->GetChart().notes[*next].kind != play::NoteKind::Flick ||
        !(dragDistance > FlickDistance))
        return;
    // The origin moves here before the flick is judged, so one long drag can flick several notes,
    // but each needs more than 20 px of its own. A flick the session turns down uses up its
    // distance too.
    orgDragPos = event.position;
    dragDistance = 0;
    const GameSceneObjects::Lane* objects = Objects();
    if (!session->Flick(keyNum, trackTime) || !objects) return;
    GameManager* board = scene->board;
    PlayEffect(objects->clickEffect, board ? board->redClick1 : nullptr, board ? board->redClick2 : nullptr);
}

void ButtonManager::OnEndDrag(const engine::PointerEvent&) {
    dragDistance = 0;
}
