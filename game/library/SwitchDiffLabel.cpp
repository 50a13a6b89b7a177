/*
 * Switches the difficulty sub-tabs by changing pictures and button states, which SongListSource
 * reads back to choose the list; the class has no field for the selection. A click takes two calls
 * in order: ClickDiffButton resets all three sub-tabs, then the easy, normal or hard operation
 * goes through Select to mark its own.
 */
#include "game/library/SwitchDiffLabel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/common/EngineCalls.h"
#include "game/common/SceneFind.h"
#include "game/library/SongListSource.h"

namespace {

engine::GameObject* Part(const char* name) {
    return SceneFind::Under("Canvas", std::string("SongUI/difficulty/") + name);
}

void SetPicture(const char* name, const std::shared_ptr<engine::Texture>& picture) {
    if (engine::GameObject* object = Part(name))
        if (auto* image = object->GetComponent<engine::Image>()) image->sprite = picture;
}

void SetSelected(const char* name, bool selected) {
    if (engine::GameObject* object = Part(name))
        if (auto* button = object->GetComponent<engine::Button>()) button->interactable = !selected;
}

}  // namespace

void SwitchDiffLabel::ClickDiffButton() {
    EngineCalls::PlaySound("tap");
    for (const char* background : {"img_easy_bg", "img_normal_bg", "img_hard_bg"}) {
        SetPicture(background, orgDiffBg);
        SetSelected(background, false);
    }
    SetPicture("img_easy", orgEasyText);
    SetPicture("img_normal", orgNormalText);
    SetPicture("img_hard", orgHardText);
}

// Leaves the other two sub-tabs as they are. Were easy still selected when hard is picked, Current
// would return easyIDList, since it tests easy first.
void SwitchDiffLabel::Select(const char* background, const char* label,
                             const std::shared_ptr<engine::Texture>& checkedText) {
    EngineCalls::PlaySound("tap");
    SetPicture(background, checkedDiffBg);
    SetSelected(background, true);
    SetPicture(label, checkedText);
    // Must follow SetSelected, because Refill picks the list from the button states.
    SongListSource::Refill();
}

void SwitchDiffLabel::ClickEasyButton() {
    Select("img_easy_bg", "img_easy", checkedEasyText);
}

void SwitchDiffLabel::ClickNormalButton() {
    Select("img_normal_bg", "img_normal", checkedNormalText);
}

void SwitchDiffLabel::ClickHardButton() {
    Select("img_hard_bg", "img_hard", checkedHardText);
}
