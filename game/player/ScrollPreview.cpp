/*
 * Update adds up real time and ShowAt derives every note's place from that total alone, so no note
 * carries state between frames.
 */
#include "game/player/ScrollPreview.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/play/LaneRules.h"

void ScrollPreview::ShowAt(double seconds) {
    const double lead = play::LaneRules(static_cast<float>(speed)).SpawnLeadMs() / 1000;
    // The first note not yet past the line: at 1.0 s, 1.0 / 0.4 = 2.5 gives note 3, due at 1.2 s
    // and 0.2 s ahead.
    auto next = static_cast<long long>(std::ceil(seconds / NoteSpacingSeconds));
    for (const engine::ObjectHandle& handle : notes) {
        engine::GameObject* note = handle.Get();
        if (!note) continue;
        const double ahead = static_cast<double>(next++) * NoteSpacingSeconds - seconds;
        const bool onLane = ahead <= lead;
        note->SetActive(onLane);
        if (!onLane) continue;
        auto& rect = engine::RectTransform::Of(*note);
        rect.SetAnchoredPosition({lineX + static_cast<float>(ahead / lead) * travel, 0});
    }
}

void ScrollPreview::Update() {
    // Real time: the pause layer stops the game's clock.
    clock += gameObject().GetEngine().GetTime().unscaledDeltaTime;
    ShowAt(clock);
}
