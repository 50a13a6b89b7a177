/*
 * Builds a hidden yes/no card over a dimming mask. The ConfirmDialog component sits on the mask,
 * gets a pointer to the empty question label and receives both buttons' clicks, so callers work
 * through the returned reference.
 */
#include "game/scenes/ConfirmDialogTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/common/ConfirmDialog.h"
#include "game/scenes/SceneParts.h"

using namespace SceneParts;

ConfirmDialog& ConfirmDialogTemplate::Build(engine::GameObject& parent, float scale) {
    engine::GameObject& mask = Layer("ConfirmMask", &parent);
    Picture(mask, {0.02f, 0.01f, 0.06f, 0.8f});
    auto& dialog = mask.AddComponent<ConfirmDialog>();
    engine::GameObject& card = Rect("Frame", &mask, {0.5f, 0.5f}, {0, 0}, {800, 460});
    Picture(card, {0.16f, 0.13f, 0.3f, 1}, "panel");
    // Scales the card and what lies on it, while the mask still fills the parent: at 1.5 the 800
    // by 460 card covers 1200 by 690.
    card.transform().localScale = {scale, scale, 1};
    dialog.question = &Label(Rect("text_question", &card, {0.5f, 0.5f}, {0, 90}, {700, 160}), "", 44);
    Skin(Button("btn_yes", &card, {0.5f, 0.5f}, {-170, -120}, {300, 110}, "Yes",
                [&dialog] { dialog.ClickYes(); }),
         "button_primary");
    Skin(
        Button("btn_no", &card, {0.5f, 0.5f}, {170, -120}, {300, 110}, "No", [&dialog] { dialog.ClickNo(); }),
        "button_secondary");
    mask.SetActive(false);
    return dialog;
}
