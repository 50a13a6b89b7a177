/*
 * Feeds a recorded replay into the lane keys frame by frame. The Input-phase hook calls Tick,
 * which holds back while the notes are not playing, then hands over each event whose track time
 * has been reached. Drive turns an event into key calls and returns how far the cursor moves. The
 * held array remembers which key each lane has down, so that the matching one is released.
 */
#include "game/gameplay/ReplayDriver.h"

#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LaneKeys.h"
#include "game/gameplay/NoteManager.h"
#include "game/gameplay/PanelButtons.h"
#include "game/play/ReplayCheck.h"

void ReplayDriver::Start() {
    Own(gameObject().GetEngine().AddFrameHook(engine::FramePhase::Input,
                                              [this](const engine::Time&) { Tick(); }));
}

void ReplayDriver::Tick() {
    NoteManager* notes = NoteManager::instance;
    engine::InputRouter* input = engine::InputRouter::Current();
    if (!notes || !input) return;
    if (!notes->getIsPlay()) {
        if (GameManager::instance && !GameManager::instance->IsGameOver()) PanelButtons::StartPlay(*input);
        return;
    }
    // The inputs whose moment has come since the last frame, stamped with that moment.
    const double now = gameObject().GetEngine().GetTime().unscaledTime;
    const double trackNow = notes->GetTrackTime();
    while (next < replay.events.size()) {
        const double at = play::ReplayCheck::Seconds(replay.events[next]);
        if (at > trackNow) break;
        // The gap in track time is divided by the rate to get real seconds: at rate 2, an event
        // 0.1 track seconds behind a frame at 50.0 is stamped 49.95.
        next += Drive(next, now - (trackNow - at) / notes->Rate());
    }
}

std::size_t ReplayDriver::Drive(std::size_t index, double at) {
    LaneKeys keys(*engine::InputRouter::Current());
    const play::ReplayEvent& event = replay.events[index];
    // Lanes count from 1 while held counts from 0. An event outside the range is still consumed,
    // so it cannot stall the loop in Tick.
    if (event.lane < 1 || event.lane > NoteManager::LaneCount) return 1;
    Held& lane = held[event.lane - 1];
    auto letGo = [&] {
        if (lane == Held::Key) keys.Release(event.lane, at);
        if (lane == Held::Flick) keys.ReleaseFlick(event.lane, at);
        lane = Held::Up;
    };
    switch (event.kind) {
        case play::InputKind::Down: {
            const bool nextFlicks = index + 1 < replay.events.size() &&
                                    replay.events[index + 1].kind == play::InputKind::Flick &&
                                    replay.events[index + 1].lane == event.lane &&
                                    replay.events[index + 1].timeMs == event.timeMs;
            // The lane is already down, so the press is dropped, together with the flick paired
            // with it.
            if (lane != Held::Up) return nextFlicks ? 2 : 1;
            if (nextFlicks) {
                keys.Flick(event.lane, at);
                lane = Held::Flick;
                return 2;
            }
            keys.Press(event.lane, at);
            lane = Held::Key;
            return 1;
        }
        case play::InputKind::Flick:
            // A drag from a key already down: shown as a flick of its own.
            if (lane == Held::Flick) return 1;
            // A hold key still down is released first, since held can remember only one key per
            // lane.
            letGo();
            keys.Flick(event.lane, at);
            lane = Held::Flick;
            return 1;
        case play::InputKind::Up:
            letGo();
            return 1;
    }
    return 1;
}
