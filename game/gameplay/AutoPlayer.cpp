/*
 * Each Tick copies the scoreboard's figures if they changed, then either starts a play that is not
 * running or goes through the lanes and presses the notes that have come due. The track clock's
 * rate ties track time to frame-clock time, so a press carries the moment its note was due, not
 * the frame's. A lane's Key remembers the last press between frames, because a tap or flick is let
 * go later than it is made and a hold waits for its ButtonManager to report the end. FiguresJson
 * reads the live board, or the last copy once the board is gone.
 */
#include "game/gameplay/AutoPlayer.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/ButtonManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LaneKeys.h"
#include "game/gameplay/Mover.h"
#include "game/gameplay/NoteManager.h"
#include "game/gameplay/NoteObject.h"
#include "game/gameplay/PanelButtons.h"
#include "game/player/PlayerLocalData.h"

void AutoPlayer::Tick() {
    KeepFigures();
    NoteManager* notes = NoteManager::instance;
    if (!notes) return;
    if (!notes->getIsPlay()) {
        PanelButtons::StartPlay(input);
        return;
    }
    double now = engine::Engine::Current().GetTime().unscaledTime;
    double trackNow = notes->GetTrackTime();
    // Track seconds divided by the rate are real seconds: at rate 0.5 and track time 3, track time
    // 0 lay 6 s before now.
    trackZero = now - trackNow / notes->Clock().rate;
    if (missEveryNote) return;
    for (int lane = 1; lane <= NoteManager::LaneCount; ++lane) PlayLane(lane, now, trackNow);
}

ButtonManager* AutoPlayer::Button(int lane) {
    // The handle empties when its key goes with the scene, so the new scene's key is then looked
    // up; a lookup that found nothing is tried again on the next call.
    engine::Weak<ButtonManager>& held = buttons[lane - 1];
    if (!held) held = ButtonManager::OfLane(lane);
    return held.Get();
}

void AutoPlayer::PlayLane(int lane, double now, double trackNow) {
    Key& key = keys[lane - 1];
    ButtonManager* button = Button(lane);
    // A tap or flick left from the last frame goes up now. This comes before the loop, which may
    // already need the lane free.
    LetGo(lane, key, {});
    if (key == Key::Holding && button && !button->IsNoteCheck()) LaneKeys(input).Release(lane);
    // A hold whose body is done, or whose press caught no hold, frees the lane. Without a button
    // nothing can tell that the hold ended, so it stays Holding.
    if (key != Key::Holding || (button && !button->IsNoteCheck())) key = Key::Up;

    // Every note whose moment has come since the last frame, each pressed exactly then: a
    // long frame can hold several on one lane. A press takes its note off the lane.
    auto& list = NoteManager::instance->getNoteList()[lane - 1];
    // Remembering the note just pressed ends the loop if the press left it at the front of the
    // list; otherwise the same note would be pressed forever within one frame.
    for (engine::GameObject* pressed = nullptr; !list.empty() && list.front() != pressed;) {
        pressed = list.front();
        auto* mover = pressed->GetComponent<Mover>();
        auto* note = pressed->GetComponent<NoteObject>();
        if (!mover || !note) return;
        const double late = trackNow - mover->TimeOffset();
        if (late < 0) return;
        // Lateness is in track seconds, so it is scaled to the frame clock: a note 0.03 s late at
        // rate 1.5 is pressed 0.02 s before now.
        const double at = now - late / NoteManager::instance->Clock().rate;
        // A note comes before the hold is done, or after a tap of this same frame.
        if (key == Key::Holding) LaneKeys(input).Release(lane, at);
        // The previous press is lifted at the very moment the next one lands, and before it, so
        // the lane gets a release between two presses.
        LetGo(lane, key, at);
        if (note->NoteType() == 2) {
            LaneKeys(input).Flick(lane, at);
            key = Key::Flicked;
        } else {
            LaneKeys(input).Press(lane, at);
            key = note->NoteType() == 3 ? Key::Holding : Key::Tapped;
        }
    }
}

void AutoPlayer::LetGo(int lane, Key& key, std::optional<double> at) {
    if (key == Key::Tapped) LaneKeys(input).Release(lane, at);
    if (key == Key::Flicked) LaneKeys(input).ReleaseFlick(lane, at);
    if (key == Key::Tapped || key == Key::Flicked) key = Key::Up;
}

AutoPlayer::Figures AutoPlayer::Read(const GameManager& board) {
    // The stars as they stand: once the play has ended, the record's are shown instead.
    return {board.Record(true), board.hitErrors(), board.IsGameOver()};
}

void AutoPlayer::KeepFigures() {
    const GameManager* board = GameManager::instance;
    if (!board) return;
    // Every figure moves with a judgement, a hold tick or the end: read on every frame (every
    // press's error copied), they cost more the longer the play.
    const play::Scoreboard& score = board->Scoreboard();
    const auto count = [](auto value) { return static_cast<std::uintptr_t>(value); };
    // The board's address is part of the comparison, and a live board's is never 0, so the first
    // frame with a board differs from the zeroed figuresAt and is read.
    const std::array<std::uintptr_t, 8> now = {reinterpret_cast<std::uintptr_t>(board),
                                               count(score.Perfect()),
                                               count(score.Cool()),
                                               count(score.Miss()),
                                               count(score.HoldTicks()),
                                               count(score.Score()),
                                               count(score.HitErrors().size()),
                                               count(board->IsGameOver())};
    if (now == figuresAt) return;
    figuresAt = now;
    figures = Read(*board);
}

std::string AutoPlayer::FiguresJson(std::optional<double> frameClockOrigin) const {
    const Figures shown = GameManager::instance ? Read(*GameManager::instance) : figures;
    const play::PlayRecord& play = shown.record;
    // The board's stars are read as if the play were completed, so for an ended play they come
    // from the player's record, where a failed play has none.
    nlohmann::json json = {{"score", play.score},
                           {"perfect", play.perfect},
                           {"cool", play.cool},
                           {"miss", play.miss},
                           {"maxCombo", play.maxCombo},
                           {"stars", shown.ended ? PlayerLocalData::songStar() : play.stars},
                           {"holdTicks", play.holdTicks},
                           {"errorMeanMs", play.errorMeanMs},
                           {"errorStdDevMs", play.errorStdDevMs},
                           {"errorsMs", shown.errorsMs},
                           {"starTotal", PlayerLocalData::PlayerStar()},
                           {"rate", PlayerLocalData::PlayRate()},
                           {"unlocked", PlayerLocalData::ReadyUnlockList()}};
    // Left out until a frame of a running play has set trackZero.
    if (frameClockOrigin && trackZero) json["trackStartSteady"] = *frameClockOrigin + *trackZero;
    return json.dump();
}
