/*
 * Shows a judgement through the scene's handles and keeps no state of its own. HitFeedback and
 * Miss draw on the same sprite and restart its fade, so the newest judgement replaces the one
 * before. They read combo, score and life from the board without changing them, so the board must
 * be up to date before either is called. TakeOffLane is separate: it moves a note between the
 * NoteManager's lists.
 */
#include "game/gameplay/Judgement.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameSceneObjects.h"
#include "game/gameplay/LifeShader.h"
#include "game/gameplay/Mover.h"
#include "game/gameplay/NoteManager.h"
#include "game/gameplay/ResultObject.h"
#include "game/player/PlayerLocalData.h"

namespace {

constexpr double FadeSeconds = 1;

// Stops any fade on the graphic; optionally makes it opaque; fades it out over 1 s.
void FadeOut(engine::Graphic* graphic, bool opaqueFirst) {
    if (!graphic) return;
    // A fade left running from the previous judgement would otherwise go on changing the alpha
    // along with the new one.
    engine::KillTweens(*graphic);
    if (opaqueFirst) graphic->color.a = 1;
    engine::FadeAlpha(*graphic, 0, FadeSeconds);
}

void ShowSprite(const GameSceneObjects& scene, const std::shared_ptr<engine::Texture>& sprite) {
    if (!scene.judgement) return;
    scene.judgement->SetSprite(sprite);
    FadeOut(scene.judgement, true);
}

}  // namespace

engine::Vec3 Judgement::ParkingPlace() {
    return {0, 0.2f, 40};
}
engine::Vec3 Judgement::FlickParkingPlace() {
    return {0, 0.2f, 38};
}

// Compares the note's parent with the entries of pathList, so index 0 is lane 1. The check on
// parent keeps a note without one from matching a null entry.
int Judgement::LaneOf(const NoteManager& notes, const engine::GameObject& note) {
    const engine::GameObject* parent = note.Parent();
    const auto lane = std::find(notes.pathList.begin(), notes.pathList.end(), parent);
    return parent && lane != notes.pathList.end() ? static_cast<int>(lane - notes.pathList.begin()) + 1 : 0;
}

std::shared_ptr<engine::Texture> Judgement::Sprite(const GameSceneObjects& scene, int which) {
    const ResultObject* sprites = scene.judgementSprites;
    if (!sprites) return nullptr;
    if (which == PerfectSprite) return sprites->perfectImage;
    if (which == CoolSprite) return sprites->coolImage;
    // Any value other than the first two gets the miss sprite.
    return sprites->missImage;
}

// A volume centred at 10 with a depth of 3 accepts z from 9 to 11.
bool Judgement::IsPerfect(float z, const engine::GameObject& volume) {
    float cz = volume.transform().localPosition.z;
    float third = volume.transform().localScale.z / 3;
    return cz - third <= z && z <= cz + third;
}

void Judgement::HitFeedback(const GameSceneObjects& scene, const std::shared_ptr<engine::Texture>& sprite) {
    if (!scene.board) return;
    ShowSprite(scene, sprite);
    if (scene.combo) {
        scene.combo->text = std::to_string(scene.board->Combo());
        FadeOut(scene.combo, true);
    }
    if (scene.scoreText) scene.scoreText->text = std::to_string(scene.board->Score());
}

// A note whose parent is no lane skips the lists but is still stopped and parked. The parking
// place is a local position, so it counts from the note's parent.
void Judgement::TakeOffLane(NoteManager& notes, engine::GameObject& note, engine::Vec3 parking) {
    int lane = LaneOf(notes, note);
    if (lane >= 1 && lane <= static_cast<int>(notes.noteList.size())) {
        std::erase(notes.noteList[lane - 1], &note);
        notes.notePool[lane - 1].push_back(&note);
    }
    if (auto* mover = note.GetComponent<Mover>()) mover->isCanMove(false);
    note.transform().localPosition = parking;
}

void Judgement::Miss(const GameSceneObjects& scene) {
    GameManager* board = scene.board;
    if (!board) return;
    ShowSprite(scene, Sprite(scene, MissSprite));
    // Fades from the present alpha, so a combo text that has already faded does not flash up again
    // on a miss.
    FadeOut(scene.combo, false);
    if (PlayerLocalData::PlayerShake() == 1) {
        if (auto* device = engine::GetServices(board->gameObject().GetEngine()).device.get())
            device->Vibrate();
    }
    LifeShader* bar = scene.lifeBar;
    float y = bar ? bar->Offset().y : LifeShader::Full;
    FadeOut(scene.blood, true);
    // Moves on from the bar's current offset by one step, and stays put once life is below 1; the
    // text below is written either way.
    if (bar && board->Hp() >= 1) bar->SetOffset({0, y + LifeShader::StepPerMiss});
    if (scene.lifeText) scene.lifeText->text = std::to_string(board->Hp());
}

void Judgement::StopHoldEffect(const GameSceneObjects& scene, int lane) {
    const GameSceneObjects::Lane* objects = scene.LaneOf(lane);
    engine::GameObject* effect = objects ? objects->holdEffect : nullptr;
    if (!effect) return;
    if (auto* particles = effect->GetComponent<engine::ParticleEffect>()) particles->Stop();
    effect->SetActive(false);
}
