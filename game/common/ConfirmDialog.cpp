/*
 * Holds one pending action while the question is on the layer stack. Ask stores it, ClickYes takes
 * it out and runs it, and disabling the dialog drops it.
 */
#include "game/common/ConfirmDialog.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/common/EngineCalls.h"
#include "game/common/GameLayerManager.h"

void ConfirmDialog::Ask(std::string text, std::function<void()> onYes) {
    EngineCalls::PlaySound("popIn");
    if (engine::Text* label = question.Get()) label->text = std::move(text);
    pending = std::move(onYes);
    // An open dialog is reused, so it is not put on the stack twice.
    if (!IsOpen()) GameLayerManager::Open(gameObject());
}

bool ConfirmDialog::IsOpen() const {
    return gameObject().ActiveSelf();
}

void ConfirmDialog::OnDisable() {
    pending = nullptr;
}

void ConfirmDialog::ClickYes() {
    // Taken out first, since closing disables the dialog and OnDisable clears pending. Running it
    // after the close lets the action ask a new question.
    std::function<void()> action = std::move(pending);
    pending = nullptr;
    EngineCalls::PlaySound("tap");
    if (IsOpen()) GameLayerManager::CloseTop();
    if (action) action();
}

void ConfirmDialog::ClickNo() {
    EngineCalls::PlaySound("popOut");
    if (IsOpen()) GameLayerManager::CloseTop();
}
