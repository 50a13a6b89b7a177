/*
 * Builds the rating dialog: three alternative contents over one shared row of stars, an invisible
 * slider and a skip button. Only the default content starts visible; the two exit contents wait
 * hidden. The ratePanel on the root holds pointers to everything that changes, and the slider's
 * rateControl is given that panel, so input on the slider object and the display meet there.
 */
#include "game/scenes/RatePanelTemplate.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/player/ratePanel.h"
#include "game/scenes/SceneParts.h"
#include "game/shell/rateControl.h"

namespace {

using namespace SceneParts;
using engine::GameObject;

constexpr float StarsY = 40;
constexpr float StarSpacing = 150;  // star centres at slider values in bands 1 to 5
// Used for both the star row and the slider, so their x positions agree. Five equal bands of 160
// units hold the star centres at 100, 250, 400, 550 and 700, one in each.
constexpr float SliderWidth = 800;

// One of the three contents: a title, a line of text and, in the exit contents, "Quit".
GameObject& Part(const char* name, GameObject& panel, const char* title, const char* line, ratePanel* quits,
                 bool shown) {
    GameObject& part = Layer(name, &panel);
    Label(Rect("Title", &part, {0.5f, 0.5f}, {0, 330}, {860, 100}), title, 60);
    Label(Rect("Text", &part, {0.5f, 0.5f}, {0, 235}, {860, 80}), line, 40, {0.8f, 0.82f, 0.95f, 1});
    // Doubles as a switch: null leaves the content without a Quit button, as in the default part.
    if (quits) {
        Skin(Button("btn_exit", &part, {0.5f, 0.5f}, {0, -190}, {560, 130}, "Quit",
                    [quits] { quits->exitGame(); }),
             "button_primary");
    }
    part.SetActive(shown);
    return part;
}

}  // namespace

GameObject& RatePanelTemplate::Build() {
    GameObject& root = Layer("ratePanel", nullptr);
    Picture(root, {0, 0, 0, 0.7f});
    auto& panel = root.AddComponent<ratePanel>();

    GameObject& bg = Rect("Bg", &root, {0.5f, 0.5f}, {0, 0}, {940, 880});
    Picture(bg, {0.14f, 0.1f, 0.3f, 1}, "panel");
    panel.defaultPart =
        &Part("defaultPart", bg, "Enjoying fourbeat?", "Slide or tap to rate us", nullptr, true);
    panel.exitPart =
        &Part("exitPart", bg, "Leave the game?", "Before you go, would you rate us?", &panel, false);
    panel.morePart =
        &Part("morePart", bg, "Leave the game?", "Thanks for rating us! See you soon.", &panel, false);

    GameObject& stars = Rect("Stars", &bg, {0.5f, 0.5f}, {0, StarsY}, {SliderWidth, 160});
    for (int i = 0; i < 5; ++i) {
        // Subtracting 2 centres the row, giving -300, -150, 0, 150 and 300.
        const engine::Vec2 at{StarSpacing * static_cast<float>(i - 2), 0};
        Picture(Rect("StarOff" + std::to_string(i + 1), &stars, {0.5f, 0.5f}, at, {130, 130}),
                {0.3f, 0.3f, 0.4f, 1}, "star_off")
            .raycastTarget = false;
        GameObject& lit = Rect("Star" + std::to_string(i + 1), &stars, {0.5f, 0.5f}, at, {130, 130});
        Picture(lit, {1, 0.85f, 0.2f, 1}, "star_on").raycastTarget = false;
        // The unlit star stays underneath, so hiding this one reveals it. The index starts at 0,
        // the object names at 1.
        panel.ShowStar[i] = &lit;
    }

    // Covers the star row exactly; the stars ignore the pointer, so touches on them land here.
    GameObject& sliderObject = Rect("Slider", &bg, {0.5f, 0.5f}, {0, StarsY}, {SliderWidth, 160});
    Picture(sliderObject, {1, 1, 1, 0});  // clear: it only catches the finger over the stars
    panel.slider = &sliderObject.AddComponent<engine::Slider>();
    sliderObject.AddComponent<rateControl>().panel = &panel;

    GameObject& skip =
        Button("btn_skip", &bg, {0.5f, 0.5f}, {0, -320}, {440, 110}, "Not now", [&panel] { panel.skip(); });
    Skin(skip, "button_secondary");
    panel.btn_skip = &skip;
    // Returned active and without a parent, unlike the ranking panel, which is built hidden.
    return root;
}
