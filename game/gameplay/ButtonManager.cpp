/*
 * Turns pointer events on one lane key into judged notes, score and effects. Press and drag both
 * go through NoteAt, which works out where the lane's front note was at the event's own time;
 * AtLine then decides whether it counts. A hit hold head sets isNoteCheck, and Update scores ticks
 * while that flag and the pointer-down flag stay set. SettleHoldAt depends on isNoteCheck too, so
 * it has to run before the flag is cleared. The two static counters are shared by the keys and
 * start again in Awake.
 */
#include "game/gameplay/ButtonManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/common/SceneFind.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HoldChecker.h"
#include "game/gameplay/Judgement.h"
#include "game/gameplay/Mover.h"
#include "game/gameplay/NoteChecker.h"
#include "game/gameplay/NoteManager.h"
#include "game/gameplay/NoteObject.h"

int ButtonManager::touchCount = 0;
int ButtonManager::longPressCount = 0;

namespace {

std::string Digit(int n) {
    return std::to_string(n);
}

}  // namespace

ButtonManager* ButtonManager::OfLane(int lane) {
    engine::GameObject* key = engine::Find("key" + Digit(lane));
    return key ? key->GetComponent<ButtonManager>() : nullptr;
}

void ButtonManager::Awake() {
    // A new play starts with no fingers down and no ticks.
    touchCount = 0;
    longPressCount = 0;
}

engine::GameObject* ButtonManager::Lane() const {
    NoteManager* notes = NoteManager::instance;
    // keyNum counts from 1 and the lists from 0, so a key left at 0 finds no lane.
    if (!notes || keyNum < 1 || keyNum > static_cast<int>(notes->pathList.size())) return nullptr;
    return notes->pathList[keyNum - 1];
}

engine::GameObject* ButtonManager::FirstNote() const {
    NoteManager* notes = NoteManager::instance;
    if (!notes || keyNum < 1 || keyNum > static_cast<int>(notes->noteList.size())) return nullptr;
    auto& lane = notes->noteList[keyNum - 1];
    return lane.empty() ? nullptr : lane.front();
}

engine::GameObject* ButtonManager::Volume() const {
    engine::GameObject* lane = Lane();
    return lane ? lane->Find("collider" + Digit(keyNum)) : nullptr;
}

engine::GameObject* ButtonManager::FirstNoteAt(double trackTime, const engine::GameObject* volume,
                                               float& z) const {
    // Each pass either returns or has the front note judged as gone, which lets the next one move
    // up. z is written only for a note that has a Mover.
    while (engine::GameObject* first = FirstNote()) {
        auto* mover = first->GetComponent<Mover>();
        if (!mover) return first;
        z = mover->ZAt(trackTime);
        if (!volume || !Judgement::PassedAt(*first, z, *volume)) return first;
        NoteChecker::LeaveLine(*first, keyNum);
        // LeaveLine did not take the note off the list; without this exit the loop would meet the
        // same note forever.
        if (FirstNote() == first) return nullptr;  // not on this lane's list after all
    }
    return nullptr;
}

bool ButtonManager::AtLine(engine::GameObject& note, float z, double trackTime,
                           const engine::GameObject* volume) {
    if (!volume || !Judgement::OverlapsAt(note, z, *volume)) return false;
    auto* mover = note.GetComponent<Mover>();
    // Signed milliseconds, late being positive: a press at track time 10.03 for a note due at
    // 10.00 records +30. Presses that do not overlap the volume have returned above and leave no
    // record.
    if (GameManager* board = GameManager::instance; board && mover)
        board->hitErrors.push_back(static_cast<float>((trackTime - mover->TimeOffset()) * 1000));
    return true;
}

void ButtonManager::SetKeyLook(const std::shared_ptr<engine::Material>& look) const {
    engine::GameObject* mesh = SceneFind::Under("GameObject", "path" + Digit(keyNum) + "/4key");
    if (auto* renderer = mesh ? mesh->GetComponent<engine::MeshRenderer>() : nullptr) {
        if (look) renderer->material = look;
    }
}

void ButtonManager::ShowTapEffect(bool shown) const {
    engine::GameObject* lane = Lane();
    if (engine::GameObject* effect = lane ? lane->Find("tapEffect") : nullptr) effect->SetActive(shown);
}

void ButtonManager::StopHoldEffect() const {
    engine::GameObject* effect = SceneFind::Under("path" + Digit(keyNum), "holdEffect");
    if (!effect) return;
    if (auto* particles = effect->GetComponent<engine::ParticleEffect>()) particles->Stop();
    effect->SetActive(false);
}

void ButtonManager::PlayEffect(const char* name, const std::shared_ptr<engine::Material>& outer,
                               const std::shared_ptr<engine::Material>& inner) const {
    engine::GameObject* effect = SceneFind::Under("path" + Digit(keyNum), name);
    if (!effect) return;
    effect->SetActive(true);
    auto* particles = effect->GetComponent<engine::ParticleEffect>();
    // A null material keeps the one the effect already has, so the effect still plays when there
    // is no GameManager to supply one.
    if (particles && outer) particles->material = outer;
    engine::GameObject* child = effect->Find("Particle System (1)");
    auto* childParticles = child ? child->GetComponent<engine::ParticleEffect>() : nullptr;
    if (childParticles && inner) childParticles->material = inner;
    if (particles) particles->Play();
}

void ButtonManager::OnLongPress() {
    if (GameManager* board = GameManager::instance) board->Score(board->Score() + 50);
    longPressCount += 1;
}

void ButtonManager::OnPointerDown(const engine::PointerEvent& event) {
    SceneFind::Show("Background", "line_effect", true);
    touchCount += 1;
    ShowTapEffect(true);
    SetKeyLook(keyMaterialAwake);
    isPointerDown = true;

    const auto [first, volume, trackTime, z] = NoteAt(event);
    if (!first) return;
    auto* note = first->GetComponent<NoteObject>();
    // The type test comes before AtLine because AtLine records an error: a press on a flick (type
    // 2) leaves both the hit and its record to OnDrag.
    if (!note || note->NoteType() == 2 || !AtLine(*first, z, trackTime, volume)) return;

    GameManager* board = GameManager::instance;
    if (note->NoteType() == 3) {
        isNoteCheck = true;
        PlayEffect("holdEffect", board ? board->blueClick1 : nullptr, board ? board->blueClick2 : nullptr);
    } else {
        PlayEffect("clickEffect", board ? board->blueClick1 : nullptr, board ? board->blueClick2 : nullptr);
    }
    // AtLine returns false for a null volume, so volume can be dereferenced here. The z is the
    // same event-time place that AtLine tested.
    bool perfect = Judgement::IsPerfect(z, *volume);
    if (board) {
        board->Score(board->Score() + (perfect ? 500 : 300));
        if (perfect)
            board->Perfect(board->Perfect() + 1);
        else
            board->Cool(board->Cool() + 1);
    }
    Judgement::HitFeedback(Judgement::Sprite(perfect ? Judgement::PerfectSprite : Judgement::CoolSprite));
    Judgement::TakeOffLane(*first, Judgement::ParkingPlace());
}

ButtonManager::NoteAtKey ButtonManager::NoteAt(const engine::PointerEvent& event) const {
    NoteAtKey found;
    NoteManager* notes = NoteManager::instance;
    // A paused or ended play judges nothing.
    if (!notes || !notes->getIsPlay()) return found;
    // Where the note was at the event's moment, not where the last frame left it.
    found.trackTime = notes->GetTrackTimeAt(event.time);
    found.volume = Volume();
    found.note = FirstNoteAt(found.trackTime, found.volume, found.z);
    return found;
}

// Marks the hold bodies (type 5) that had already passed the hold volume at the given time, so
// that a release between two frames is not judged by the last frame's positions. If a body passed
// at track time 20.00 and the release falls at 20.01, the body still counts as held.
void ButtonManager::SettleHoldAt(double time) const {
    NoteManager* notes = NoteManager::instance;
    engine::GameObject* lane = Lane();
    if (!isNoteCheck || !notes || !lane) return;
    const engine::GameObject* holdVolume = nullptr;
    for (std::size_t i = 0; i < lane->ChildCount() && !holdVolume; ++i)
        if (lane->Child(i)->GetComponent<HoldChecker>()) holdVolume = lane->Child(i);
    if (!holdVolume) return;
    double trackTime = notes->GetTrackTimeAt(time);
    for (std::size_t i = 0; i < lane->ChildCount(); ++i) {
        engine::GameObject& body = *lane->Child(i);
        auto* note = body.GetComponent<NoteObject>();
        auto* mover = body.GetComponent<Mover>();
        if (!note || !mover || note->NoteType() != 5 || note->HoldCheck() || !mover->isCanMove()) continue;
        if (Judgement::PassedAt(body, mover->ZAt(trackTime), *holdVolume)) note->HoldCheck(true);
    }
}

void ButtonManager::OnPointerUp(const engine::PointerEvent& event) {
    touchCount -= 1;
    // The background effect is shared by the keys, so it is hidden only when the last finger
    // lifts.
    if (touchCount <= 0) SceneFind::Show("Background", "line_effect", false);
    ShowTapEffect(false);
    SetKeyLook(keyMaterialDefault);
    isPointerDown = false;
    // Needs isNoteCheck still set, as SettleHoldAt returns at once without it; clearing the flag
    // first would lose a hold completed since the last frame.
    SettleHoldAt(event.time);
    isNoteCheck = false;
    StopHoldEffect();
}

// Ends a hold the way a release does, but leaves touchCount, the key's look and the background
// effect as they are.
void ButtonManager::OnPointerExit(const engine::PointerEvent& event) {
    ShowTapEffect(false);
    isPointerDown = false;
    SettleHoldAt(event.time);
    isNoteCheck = false;
    StopHoldEffect();
}

void ButtonManager::OnBeginDrag(const engine::PointerEvent& event) {
    orgDragPos = event.position;
}

void ButtonManager::OnDrag(const engine::PointerEvent& event) {
    dragDistance = (event.position - orgDragPos).Length();
    const auto [first, volume, trackTime, z] = NoteAt(event);
    if (!first) return;
    auto* note = first->GetComponent<NoteObject>();
    if (!note || note->NoteType() != 2 || !(dragDistance > FlickDistance)) return;
    // The origin moves even when the flick then proves not to be at the line, so each try needs a
    // fresh stroke: from x = 100 a drag to 121 makes one try, and along x the next has to pass 141
    // or fall below 101.
    orgDragPos = event.position;
    dragDistance = 0;
    if (!AtLine(*first, z, trackTime, volume)) return;
    GameManager* board = GameManager::instance;
    PlayEffect("clickEffect", board ? board->redClick1 : nullptr, board ? board->redClick2 : nullptr);
    if (board) {
        board->Perfect(board->Perfect() + 1);
        board->Score(board->Score() + 500);
    }
    Judgement::HitFeedback(Judgement::Sprite(Judgement::PerfectSprite));
    Judgement::TakeOffLane(*first, Judgement::FlickParkingPlace());
}

void ButtonManager::OnEndDrag(const engine::PointerEvent&) {
    dragDistance = 0;
}

void ButtonManager::Update() {
    if (!isPointerDown || !isNoteCheck) return;
    // Ticks come only while the play runs: a paused hold earns nothing.
    NoteManager* notes = NoteManager::instance;
    double now = gameObject().GetEngine().GetTime().time;
    if (!notes || !notes->getIsPlay()) {
        // Keeps the tick clock moving during a pause, so that resuming does not pay a tick for the
        // paused time.
        orgTime = now;
        return;
    }
    if (now - orgTime > TickSeconds) {
        OnLongPress();
        // Restarts from this frame instead of adding 0.2 s, so a slow frame scores one tick and no
        // backlog: after a tick at 10.25 the next comes past 10.45.
        orgTime = now;
    }
}
