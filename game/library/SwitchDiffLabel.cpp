/*
 * Switches the three difficulty sub-tabs and refills the song list for the chosen one.
 * ClickDiffButton clears all three, then Select marks one; Select does not clear the others, so
 * the order matters. The selection lives in the buttons' `interactable` flag, which SongListSource
 * reads to choose the list.
 */
#include "game/library/SwitchDiffLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/common/EngineCalls.h"
#include "game/library/MainSceneParts.h"
#include "game/library/SongListSource.h"

namespace {

void SetPicture(const engine::Weak<engine::Image>& image, const std::shared_ptr<engine::Texture>& picture) {
    if (engine::Image* shown = image.Get()) shown->sprite = picture;
}

// A button holds no picture itself, so this goes through the Image component on its object.
void SetPicture(const engine::Weak<engine::Button>& button, const std::shared_ptr<engine::Texture>& picture) {
    if (engine::Button* shown = button.Get())
        if (auto* image = shown->gameObject().GetComponent<engine::Image>()) image->sprite = picture;
}

void SetSelected(const engine::Weak<engine::Button>& button, bool selected) {
    if (engine::Button* shown = button.Get()) shown->interactable = !selected;
}

}  // namespace

// Does not refill: until Select runs no sub-tab is selected, and the difficulty tab has no current
// list.
void SwitchDiffLabel::ClickDiffButton() {
    EngineCalls::PlaySound("tap");
    const MainSceneParts& page = MainSceneParts::Current();
    for (const auto& background : page.difficulties) {
        SetPicture(background, orgDiffBg);
        SetSelected(background, false);
    }
    SetPicture(page.difficultyLabels[Easy], orgEasyText);
    SetPicture(page.difficultyLabels[Normal], orgNormalText);
    SetPicture(page.difficultyLabels[Hard], orgHardText);
}

// `difficulty` indexes both page arrays, so it must be Easy, Normal or Hard.
void SwitchDiffLabel::Select(int difficulty, const std::shared_ptr<engine::Texture>& checkedText) {
    EngineCalls::PlaySound("tap");
    const MainSceneParts& page = MainSceneParts::Current();
    SetPicture(page.difficulties[difficulty], checkedDiffBg);
    SetSelected(page.difficulties[difficulty], true);
    SetPicture(page.difficultyLabels[difficulty], checkedText);
    // Last, because the refill finds the list through the flag set above.
    SongListSource::Refill();
}

void SwitchDiffLabel::ClickEasyButton() {
    Select(Easy, checkedEasyText);
}

void SwitchDiffLabel::ClickNormalButton() {
    Select(Normal, checkedNormalText);
}

void SwitchDiffLabel::ClickHardButton() {
    Select(Hard, checkedHardText);
}
