/*
 * Makes the clicked tab the only selected one, adjusts the controls above the list and refills it.
 * The state lives in the tab buttons, the markers and the search flag, all of which must be
 * settled before the refill reads them.
 */
#include "game/library/SwitchMenuScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/common/EngineCalls.h"
#include "game/library/MainSceneParts.h"
#include "game/library/SongListSource.h"
#include "game/player/PlayerLocalData.h"

void SwitchMenuScript::SwitchMenuImage() {
    EngineCalls::PlaySound("tap");
    const MainSceneParts& page = MainSceneParts::Current();
    // Clears every tab, this one included, so no earlier selection has to be remembered; this tab
    // is marked again after the loop.
    for (const auto& tab : page.tabs) {
        engine::Button* button = tab.Get();
        if (!button) continue;
        if (auto* other = button->gameObject().GetComponent<SwitchMenuScript>()) other->ShowMarker(false);
        button->interactable = true;
    }
    ShowMarker(true);
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->interactable = false;

    // The difficulty tab swaps the search field for the sub-tab bar; the other tabs do the
    // reverse.
    const bool difficulty = page.tabs[2].Get() == gameObject().GetComponent<engine::Button>();
    if (engine::InputField* field = page.search.Get()) field->gameObject().SetActive(!difficulty);
    if (engine::GameObject* bar = page.difficultyBar.Get()) bar->SetActive(difficulty);
    // While the flag is set SongListSource returns the search result whatever tab is selected, so
    // it has to be cleared before Refill.
    if (PlayerLocalData::searchFlag()) {
        PlayerLocalData::searchFlag(false);
        if (engine::InputField* field = page.search.Get()) field->SetText("");
    }
    SongListSource::Refill();
}

void SwitchMenuScript::ShowMarker(bool shown) {
    if (engine::GameObject* shownMarker = marker.Get()) shownMarker->SetActive(shown);
}
