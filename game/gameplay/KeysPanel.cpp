/*
 * Keeps one optional place number, choosing, and redraws the captions from it: the awaited place
 * shows "...", the others their bound keys. Choose sets it and leaves a callback with the router;
 * the callback, a reset or disabling the panel clears it.
 */
#include "game/gameplay/KeysPanel.h"

#include <string>

#include "engine/core/Weak.h"
#include "engine/input/InputRouter.h"
#include "engine/ui/Text.h"
#include "game/common/EngineCalls.h"

namespace {

constexpr const char* Idle = "Press a button to choose its key";
const char* const RoleCaptions[] = {"hold", "flick", "pad hold", "pad flick"};

}  // namespace

void KeysPanel::Choose(LaneKeys::Role role, int lane) {
    engine::InputRouter* router = engine::InputRouter::Current();
    if (!router) return;
    EngineCalls::PlaySound("tap");
    // Role 1 with lane 2 gives LaneCount + 1, which ShowKeys splits back into role 1 and lane 2 by
    // division and remainder.
    const int place = static_cast<int>(role) * NoteManager::LaneCount + lane - 1;
    choosing = place;
    ShowKeys();
    if (engine::Text* prompt = parts.prompt.Get())
        prompt->text = "Press the key for lane " + std::to_string(lane) + " " +
                       RoleCaptions[static_cast<int>(role)] + " (Escape cancels)";
    engine::Weak<KeysPanel> self(this);
    router->TakeNextKey([self, role, lane, router](std::optional<std::string> key) {
        // The panel may be gone by the time a key arrives; the weak handle then ends the callback
        // before it touches a member.
        if (!self) return;
        // Without a key the binding stays as it was, and only the waiting ends.
        if (key) LaneKeys::Assign(role, lane, *key, router);
        self->choosing.reset();
        self->ShowKeys();
    });
}

void KeysPanel::ResetToDefaults() {
    EngineCalls::PlaySound("tap");
    Cancel();
    LaneKeys::ResetToDefaults(engine::InputRouter::Current());
    ShowKeys();
}

void KeysPanel::OnEnable() {
    LaneKeys::Load();
    ShowKeys();
}

void KeysPanel::OnDisable() {
    Cancel();
}

void KeysPanel::Cancel() {
    engine::InputRouter* router = engine::InputRouter::Current();
    // Withdraws the request only while this panel is waiting.
    if (choosing && router) router->CancelTakeKey();
    choosing.reset();
}

void KeysPanel::ShowKeys() {
    for (int place = 0; place < Places; ++place) {
        engine::Text* caption = parts.keys[place].Get();
        if (!caption) continue;
        const auto role = static_cast<LaneKeys::Role>(place / NoteManager::LaneCount);
        caption->text = choosing == place
                            ? "..."
                            : LaneKeys::Caption(LaneKeys::Key(role, place % NoteManager::LaneCount + 1));
    }
    // The idle text is held back during a choice, so redrawing does not overwrite the prompt.
    if (engine::Text* prompt = parts.prompt.Get(); prompt && !choosing) prompt->text = Idle;
}
