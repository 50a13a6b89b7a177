#include "game/gameplay/Judgement.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/common/SceneFind.h"
#include "game/gameplay/GameManager.h"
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
    engine::KillTweens(*graphic);
    if (opaqueFirst) graphic->color.a = 1;
    engine::FadeAlpha(*graphic, 0, FadeSeconds);
}

template <class T>
T* Named(std::string_view name) {
    engine::GameObject* object = SceneFind::Named(name);
    return object ? object->GetComponent<T>() : nullptr;
}

void ShowSprite(const std::shared_ptr<engine::Texture>& sprite) {
    auto* image = Named<engine::Image>("image");
    if (!image) return;
    image->SetSprite(sprite);
    FadeOut(image, true);
}

}  // namespace

engine::Vec3 Judgement::ParkingPlace() {
    return {0, 0.2f, 40};
}
engine::Vec3 Judgement::FlickParkingPlace() {
    return {0, 0.2f, 38};
}

int Judgement::LaneOf(const engine::GameObject& object) {
    engine::GameObject* parent = object.Parent();
    if (!parent || parent->Name().empty()) return 0;
    char last = parent->Name().back();
    return last >= '1' && last <= '9' ? last - '0' : 0;
}

std::shared_ptr<engine::Texture> Judgement::Sprite(int which) {
    auto* sprites = Named<ResultObject>("image");
    if (!sprites) return nullptr;
    if (which == PerfectSprite) return sprites->perfectImage;
    if (which == CoolSprite) return sprites->coolImage;
    return sprites->missImage;
}

bool Judgement::IsPerfect(float z, const engine::GameObject& volume) {
    float cz = volume.transform().localPosition.z;
    float third = volume.transform().localScale.z / 3;
    return cz - third <= z && z <= cz + third;
}

void Judgement::HitFeedback(const std::shared_ptr<engine::Texture>& sprite) {
    GameManager* board = GameManager::instance;
    if (!board) return;
    ShowSprite(sprite);
    if (auto* combo = Named<engine::Text>("combo")) {
        combo->text = std::to_string(board->Combo());
        FadeOut(combo, true);
    }
    engine::GameObject* score = SceneFind::Under("score", "scoreText");
    if (auto* text = score ? score->GetComponent<engine::Text>() : nullptr)
        text->text = std::to_string(board->Score());
}

void Judgement::TakeOffLane(engine::GameObject& note, engine::Vec3 parking) {
    NoteManager* notes = NoteManager::instance;
    int lane = LaneOf(note);
    if (notes && lane >= 1 && lane <= NoteManager::LaneCount) {
        std::erase(notes->noteList[lane - 1], &note);
        notes->notePool[lane - 1].push_back(&note);
    }
    if (auto* mover = note.GetComponent<Mover>()) mover->isCanMove(false);
    note.transform().localPosition = parking;
}

void Judgement::Miss() {
    GameManager* board = GameManager::instance;
    if (!board) return;
    ShowSprite(Sprite(MissSprite));
    FadeOut(Named<engine::Text>("combo"), false);
    if (PlayerLocalData::PlayerShake() == 1) {
        if (auto* device = board->gameObject().GetEngine().GetServices().device.get()) device->Vibrate();
    }
    auto* bar = Named<LifeShader>("life_shader1");
    float y = bar ? bar->Offset().y : LifeShader::Full;
    FadeOut(Named<engine::Image>("bloodImage"), true);
    if (bar && board->Hp() >= 1) bar->SetOffset({0, y + LifeShader::StepPerMiss});
    if (auto* life = Named<engine::Text>("lifeText")) life->text = std::to_string(board->Hp());
}

void Judgement::StopHoldEffect(int lane) {
    engine::GameObject* effect = SceneFind::Under("path" + std::to_string(lane), "holdEffect");
    if (!effect) return;
    if (auto* particles = effect->GetComponent<engine::ParticleEffect>()) particles->Stop();
    effect->SetActive(false);
}
