#include "game/gameplay/AutoPlayer.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/ButtonManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Mover.h"
#include "game/gameplay/NoteManager.h"
#include "game/gameplay/NoteObject.h"
#include "game/player/PlayerLocalData.h"
#include "game/scenes/GameScene.h"

namespace {

constexpr int AutoPointer = 90;  // a finger id of its own for panel buttons

}  // namespace

bool AutoPlayer::Click(const char* path) {
    engine::GameObject* canvas = engine::Find("Canvas");
    engine::GameObject* button = canvas ? canvas->Find(path) : nullptr;
    if (!button || !button->ActiveInHierarchy()) return false;
    engine::Vec2 centre = engine::RectTransform::Of(*button).ScreenFrame().Center();
    input.PointerDown(AutoPointer, centre);
    input.PointerUp(AutoPointer, centre);
    return true;
}

void AutoPlayer::Tick(double frameSeconds) {
    KeepFigures();
    NoteManager* notes = NoteManager::instance;
    if (!notes) return;
    if (Click("LoadingMask/panel_AddHP/no") || Click("LoadingMask/panel_start/start")) return;
    if (!notes->getIsPlay() || missEveryNote) return;
    for (int lane = 1; lane <= NoteManager::LaneCount; ++lane) PlayLane(lane, frameSeconds);
}

void AutoPlayer::PlayLane(int lane, double frameSeconds) {
    Key& key = keys[lane - 1];
    ButtonManager* button = ButtonManager::OfLane(lane);
    if (key == Key::Tapped) input.ReleaseLaneKey(lane);
    if (key == Key::Flicked) input.ReleaseFlick(lane);
    if (key == Key::Holding && button && !button->IsNoteCheck()) input.ReleaseLaneKey(lane);
    if (key != Key::Holding || (button && !button->IsNoteCheck())) key = Key::Up;

    auto& list = NoteManager::instance->getNoteList()[lane - 1];
    if (list.empty()) return;
    engine::GameObject* first = list.front();
    auto* mover = first->GetComponent<Mover>();
    auto* note = first->GetComponent<NoteObject>();
    if (!mover || !note || !mover->isTouch) return;
    // This frame's press sees the note where the last frame left it: press once it is
    // within half a frame's travel of the volume's centre.
    float ahead = first->transform().localPosition.z - GameScene::JudgeCentreZ;
    if (ahead > Mover::LaneSpeed * static_cast<float>(frameSeconds) / 2) return;
    if (key == Key::Holding) input.ReleaseLaneKey(lane);  // a note comes before the hold is done
    if (note->NoteType() == 2) {
        input.FlickLaneKey(lane);
        key = Key::Flicked;
    } else {
        input.PressLaneKey(lane);
        key = note->NoteType() == 3 ? Key::Holding : Key::Tapped;
    }
}

AutoPlayer::Figures AutoPlayer::Read(const GameManager& board) {
    return {board.Score(),    board.Perfect(),    board.Cool(),      board.Miss(),
            board.MaxCombo(), board.starGetCount, board.IsGameOver()};
}

void AutoPlayer::KeepFigures() {
    if (GameManager* board = GameManager::instance) figures = Read(*board);
}

std::string AutoPlayer::FiguresJson() const {
    const Figures shown = GameManager::instance ? Read(*GameManager::instance) : figures;
    nlohmann::json json = {{"score", shown.score},
                           {"perfect", shown.perfect},
                           {"cool", shown.cool},
                           {"miss", shown.miss},
                           {"maxCombo", shown.maxCombo},
                           {"stars", shown.ended ? PlayerLocalData::songStar() : shown.stars},
                           {"holdTicks", ButtonManager::longPressCount},
                           {"starTotal", PlayerLocalData::PlayerStar()},
                           {"unlocked", PlayerLocalData::ReadyUnlockList()}};
    return json.dump();
}
