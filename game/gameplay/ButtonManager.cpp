#include "game/gameplay/ButtonManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/common/SceneFind.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Judgement.h"
#include "game/gameplay/NoteManager.h"
#include "game/play/PlaySession.h"

int ButtonManager::touchCount = 0;

namespace {

std::string Digit(int n) {
    return std::to_string(n);
}

}  // namespace

ButtonManager* ButtonManager::OfLane(int lane) {
    engine::GameObject* key = engine::Find("key" + Digit(lane));
    return key ? key->GetComponent<ButtonManager>() : nullptr;
}

int ButtonManager::longPressCount() {
    return GameManager::instance ? GameManager::instance->Scoreboard().HoldTicks() : 0;
}

void ButtonManager::Awake() {
    // A new play starts with no fingers down.
    touchCount = 0;
}

bool ButtonManager::IsNoteCheck() const {
    play::PlaySession* session = NoteManager::instance ? NoteManager::instance->Session() : nullptr;
    return session && session->Holding(keyNum);
}

play::PlaySession* ButtonManager::RunningSession() const {
    NoteManager* notes = NoteManager::instance;
    return notes && notes->getIsPlay() ? notes->Session() : nullptr;
}

double ButtonManager::TrackTimeAt(const engine::PointerEvent& event) {
    return NoteManager::instance ? NoteManager::instance->GetTrackTimeAt(event.time) : 0;
}

void ButtonManager::SetKeyLook(const std::shared_ptr<engine::Material>& look) const {
    engine::GameObject* mesh = SceneFind::Under("GameObject", "path" + Digit(keyNum) + "/4key");
    if (auto* renderer = mesh ? mesh->GetComponent<engine::MeshRenderer>() : nullptr) {
        if (look) renderer->material = look;
    }
}

void ButtonManager::ShowTapEffect(bool shown) const {
    NoteManager* notes = NoteManager::instance;
    engine::GameObject* lane = notes && keyNum >= 1 && keyNum <= static_cast<int>(notes->pathList.size())
                                   ? notes->pathList[keyNum - 1]
                                   : nullptr;
    if (engine::GameObject* effect = lane ? lane->Find("tapEffect") : nullptr) effect->SetActive(shown);
}

void ButtonManager::PlayEffect(const char* name, const std::shared_ptr<engine::Material>& outer,
                               const std::shared_ptr<engine::Material>& inner) const {
    engine::GameObject* effect = SceneFind::Under("path" + Digit(keyNum), name);
    if (!effect) return;
    effect->SetActive(true);
    auto* particles = effect->GetComponent<engine::ParticleEffect>();
    if (particles && outer) particles->material = outer;
    engine::GameObject* child = effect->Find("Particle System (1)");
    auto* childParticles = child ? child->GetComponent<engine::ParticleEffect>() : nullptr;
    if (childParticles && inner) childParticles->material = inner;
    if (particles) particles->Play();
}

void ButtonManager::OnPointerDown(const engine::PointerEvent& event) {
    SceneFind::Show("Background", "line_effect", true);
    touchCount += 1;
    ShowTapEffect(true);
    SetKeyLook(keyMaterialAwake);
    isPointerDown = true;

    play::PlaySession* session = RunningSession();
    if (!session) return;
    std::optional<play::JudgedNote> hit = session->Press(keyNum, TrackTimeAt(event));
    if (!hit) return;
    GameManager* board = GameManager::instance;
    PlayEffect(hit->kind == play::NoteKind::Hold ? "holdEffect" : "clickEffect",
               board ? board->blueClick1 : nullptr, board ? board->blueClick2 : nullptr);
}

void ButtonManager::LetGo(const engine::PointerEvent& event) {
    isPointerDown = false;
    NoteManager* notes = NoteManager::instance;
    if (play::PlaySession* session = notes ? notes->Session() : nullptr)
        session->Release(keyNum, TrackTimeAt(event));
    Judgement::StopHoldEffect(keyNum);
}

void ButtonManager::OnPointerUp(const engine::PointerEvent& event) {
    touchCount -= 1;
    if (touchCount <= 0) SceneFind::Show("Background", "line_effect", false);
    ShowTapEffect(false);
    SetKeyLook(keyMaterialDefault);
    LetGo(event);
}

void ButtonManager::OnPointerExit(const engine::PointerEvent& event) {
    ShowTapEffect(false);
    LetGo(event);
}

void ButtonManager::OnBeginDrag(const engine::PointerEvent& event) {
    orgDragPos = event.position;
}

void ButtonManager::OnDrag(const engine::PointerEvent& event) {
    dragDistance = (event.position - orgDragPos).Length();
    play::PlaySession* session = RunningSession();
    if (!session) return;
    const double trackTime = TrackTimeAt(event);
    std::optional<int> next = session->NextNote(keyNum, trackTime);
    if (!next || session->GetChart().notes[*next].kind != play::NoteKind::Flick ||
        !(dragDistance > FlickDistance))
        return;
    orgDragPos = event.position;
    dragDistance = 0;
    if (!session->Flick(keyNum, trackTime)) return;
    GameManager* board = GameManager::instance;
    PlayEffect("clickEffect", board ? board->redClick1 : nullptr, board ? board->redClick2 : nullptr);
}

void ButtonManager::OnEndDrag(const engine::PointerEvent&) {
    dragDistance = 0;
}

void ButtonManager::Update() {
    if (!isPointerDown) return;
    NoteManager* notes = NoteManager::instance;
    play::PlaySession* session = notes ? notes->Session() : nullptr;
    if (!session || !session->Holding(keyNum)) return;
    // Ticks come only while the play runs: a paused hold earns nothing.
    session->TickHold(keyNum, gameObject().GetEngine().GetTime().time, notes->getIsPlay());
}
