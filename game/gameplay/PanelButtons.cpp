/*
 * Presses a canvas button by sending the input router a pointer down and up at its screen centre;
 * true means only that both were sent.
 */
#include "game/gameplay/PanelButtons.h"

#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "engine/ui/RectTransform.h"

bool PanelButtons::Click(engine::InputRouter& input, const char* path) {
    engine::GameObject* canvas = engine::Find("Canvas");
    engine::GameObject* button = canvas ? canvas->Find(path) : nullptr;
    if (!button || !button->ActiveInHierarchy()) return false;
    engine::Vec2 centre = engine::RectTransform::Of(*button).ScreenFrame().Center();
    input.PointerDown(Pointer, centre);
    input.PointerUp(Pointer, centre);
    return true;
}

void PanelButtons::StartPlay(engine::InputRouter& input) {
    // Presses at most one button per call: while "no" is showing, start is left for another call.
    if (!Click(input, "LoadingMask/panel_AddHP/no")) Click(input, "LoadingMask/panel_start/start");
}
