#include "game/library/SwitchMenuScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/common/EngineCalls.h"
#include "game/common/SceneFind.h"
#include "game/library/SongListSource.h"
#include "game/player/PlayerLocalData.h"

void SwitchMenuScript::SwitchMenuImage() {
    EngineCalls::PlaySound("tap");
    for (const char* name : {"lab_all", "lab_level", "lab_difficulty", "lab_favorite", "lab_mine"}) {
        engine::GameObject* tab = SceneFind::Under("Canvas", std::string("SongUI/song_menu/") + name);
        if (!tab) continue;
        if (engine::GameObject* marker = tab->Find("animation")) marker->SetActive(false);
        if (auto* button = tab->GetComponent<engine::Button>()) button->interactable = true;
    }
    engine::GameObject& tab = gameObject();
    if (engine::GameObject* marker = tab.Find("animation")) marker->SetActive(true);
    if (auto* button = tab.GetComponent<engine::Button>()) button->interactable = false;

    const bool difficulty = tab.Name() == "lab_difficulty";
    SceneFind::Show("Canvas", "SongUI/search", !difficulty);
    SceneFind::Show("Canvas", "SongUI/difficulty", difficulty);
    if (PlayerLocalData::searchFlag()) {
        PlayerLocalData::searchFlag(false);
        engine::GameObject* field = SceneFind::Under("Canvas", "SongUI/search");
        if (auto* input = field ? field->GetComponent<engine::InputField>() : nullptr) input->SetText("");
    }
    SongListSource::Refill();
}
