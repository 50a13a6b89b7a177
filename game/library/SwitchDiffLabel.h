#pragma once
// The difficulty sub-tabs of the song page ("img_easy_bg", "img_normal_bg", "img_hard_bg"
// with their labels "img_easy", ... under "SongUI/difficulty"). Each sub-tab button runs
// ClickDiffButton first, then its own operation, so exactly one is selected.

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Texture;
}

class SwitchDiffLabel : public engine::Component {
public:
    // The sub-tabs, in their order in MainSceneParts.
    static constexpr int Easy = 0, Normal = 1, Hard = 2;

    // Label pictures, unselected and selected, and the two backgrounds.
    std::shared_ptr<engine::Texture> orgEasyText, checkedEasyText;
    std::shared_ptr<engine::Texture> orgNormalText, checkedNormalText;
    std::shared_ptr<engine::Texture> orgHardText, checkedHardText;
    std::shared_ptr<engine::Texture> orgDiffBg, checkedDiffBg;

    // Unselects all three.
    void ClickDiffButton();
    void ClickEasyButton();
    void ClickNormalButton();
    void ClickHardButton();

private:
    // Selects one sub-tab and lists its songs.
    void Select(int difficulty, const std::shared_ptr<engine::Texture>& checkedText);
};
