/*
 * Turns a judged head into a coloured tick placed by its timing error and keeps two queues: the
 * ticks still on screen, and the latest errors of presses that were not misses. Show appends to
 * them and moves the arrow, while Update removes ticks that have lived their time and fades the
 * rest.
 */
#include "game/gameplay/HitErrorBar.h"

#include <algorithm>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/play/Judge.h"
#include "game/play/PlaySession.h"

namespace {

const engine::Color PerfectTick{1, 0.85f, 0.3f, 1};
const engine::Color CoolTick{0.45f, 0.85f, 1, 1};
const engine::Color MissTick{1, 0.35f, 0.45f, 1};

double Now(const engine::Component& component) {
    return component.gameObject().GetEngine().GetTime().time;
}

}  // namespace

// An error of half of CoolMs lands at 0.5 * 340 = 170 units; one of twice CoolMs is clamped to
// 340.
float HitErrorBar::X(double errorMs) {
    const double edge = play::Judge::CoolMs;
    return static_cast<float>(std::clamp(errorMs, -edge, edge) / edge) * HalfWidth;
}

double HitErrorBar::AverageMs() const {
    if (recent.empty()) return 0;
    return std::accumulate(recent.begin(), recent.end(), 0.0) / static_cast<double>(recent.size());
}

void HitErrorBar::Show(const play::JudgedNote& judged) {
    if (judged.holdEnd || !gameObject().ActiveInHierarchy() || !tick) return;
    const bool missed = judged.grade == play::Grade::Miss;
    engine::GameObject& made = engine::Instantiate(tick, ticks.Get());
    engine::RectTransform::Of(made).SetAnchoredPosition(
        {X(missed ? play::Judge::CoolMs : judged.errorMs), 0});
    if (auto* image = made.GetComponent<engine::Image>())
        image->color = missed ? MissTick : judged.grade == play::Grade::Perfect ? PerfectTick : CoolTick;
    shown.push_back({&made, Now(*this)});
    // A miss leaves its tick but no error, so the average and the arrow stay where they were.
    if (missed) return;
    recent.push_back(judged.errorMs);
    if (static_cast<int>(recent.size()) > AverageOf) recent.pop_front();
    if (engine::GameObject* pointer = arrow.Get()) {
        pointer->SetActive(true);
        engine::RectTransform& place = engine::RectTransform::Of(*pointer);
        place.SetAnchoredPosition({X(AverageMs()), place.AnchoredPosition().y});
    }
}

void HitErrorBar::Update() {
    const double now = Now(*this);
    // Ticks are appended in order of birth, so the front is the oldest and the loop can stop at
    // the first one still young.
    while (!shown.empty() && now - shown.front().bornAt >= FadeSeconds) {
        if (engine::GameObject* gone = shown.front().object.Get()) gone->Destroy();
        shown.pop_front();
    }
    for (const Tick& tick : shown) {
        engine::GameObject* object = tick.object.Get();
        auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
        // A tick 1.5 s old has alpha 1 - 1.5 / 3 = 0.5.
        if (image) image->color.a = static_cast<float>(1 - (now - tick.bornAt) / FadeSeconds);
    }
}
