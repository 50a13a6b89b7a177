#pragma once
// The settings panel's controls beyond the timing offset and the vibration switch: each
// change is written to the player record at once and shown. Sits on the settings layer,
// whose template hands it the parts it shows.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class Text;
}

class ScrollPreview;

class SettingsControls : public engine::Component {
public:
    struct Parts {
        engine::Weak<engine::Text> scrollSpeed;  // "text_scroll_num"
        engine::Weak<ScrollPreview> preview;     // "scroll_preview"
    } parts;

    // The scroll speed by this many tenths, within its range.
    void StepScrollSpeed(int tenths);

    // Every control as the record has it.
    void ShowAll();
    void OnEnable() override { ShowAll(); }

    // "1.0×": a speed or rate as the panel and the result show it.
    static std::string Times(double value, int decimals);
};
