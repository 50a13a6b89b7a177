/*
 * Builds the hit-error bar in a layer of its own and fills in the HitErrorBar component's
 * references: the parent for ticks, a function that makes one, and the arrow.
 */
#include "game/scenes/GameSceneHitErrorBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/HitErrorBar.h"
#include "game/play/Judge.h"
#include "game/player/PlayerLocalData.h"
#include "game/scenes/SceneParts.h"

using namespace SceneParts;
using engine::GameObject;

namespace {

constexpr float BandHeight = 18;
constexpr float TickHeight = 46;

void Band(const char* name, GameObject& bar, float width, float height, engine::Color color) {
    Picture(Rect(name, &bar, {0.5f, 0.5f}, {0, 0}, {width, height}), color).raycastTarget = false;
}

GameObject& Tick() {
    GameObject& tick = Rect("tick", nullptr, {0.5f, 0.5f}, {0, 0}, {5, TickHeight});
    Picture(tick, {1, 1, 1, 1}).raycastTarget = false;
    return tick;
}

}  // namespace

HitErrorBar& GameSceneHitErrorBar::Build(float y) {
    GameObject& root = Layer("HitErrorBarUI", nullptr);
    GameObject& bar = Rect("HitErrorBar", &root, {0.5f, 0}, {0, y}, {2 * HitErrorBar::HalfWidth + 20, 80});
    auto& view = bar.AddComponent<HitErrorBar>();
    Band("band_cool", bar, 2 * HitErrorBar::HalfWidth, BandHeight, {0.45f, 0.85f, 1, 0.45f});
    // X gives the perfect window's distance from the centre, doubled because the band extends to
    // both sides.
    Band("band_perfect", bar, 2 * HitErrorBar::X(play::Judge::PerfectMs), BandHeight, {1, 0.85f, 0.3f, 0.6f});
    Band("centre", bar, 3, TickHeight + 8, {1, 1, 1, 0.9f});
    view.ticks = &Layer("ticks", &bar);
    view.tick = Tick;
    // Centred at 46 / 2 + 18 = 41, so the 36 high arrow ends at 23, level with a tick's top, and
    // starts hidden.
    GameObject& arrow = Rect("arrow_average", &bar, {0.5f, 0.5f}, {0, TickHeight / 2 + 18}, {40, 36});
    Label(arrow, "\xE2\x96\xBC", 30);
    arrow.SetActive(false);
    view.arrow = &arrow;
    // The setting is read once, while building.
    bar.SetActive(PlayerLocalData::HitErrorBar() != 0);
    return view;
}
