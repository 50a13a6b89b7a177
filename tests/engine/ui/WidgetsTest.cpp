/*
 * Checks the button, slider, input field and fades through a real engine, without a window.
 * Pointer presses enter through the InputRouter, which finds the widget under the point; the
 * widget's events then write into local counters and lists that the test compares. Text goes to
 * whatever the router holds as its focus, so a field has to be tapped before it can be typed into.
 * The fades need no pointer and move only as the engine is stepped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextReceiver.h"
#include "engine/ui/UiTweens.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// The router is built from the engine and so has to be declared after it. A test places its
// widgets with Widget and presses them at screen positions.
class WidgetsTest : public ::testing::Test {
protected:
    // A 400 x 100 rectangle with its bottom left at (100, 100).
    GameObject& Widget(const char* name) {
        GameObject& object = engine.CreateObject(name);
        object.AddComponent<Image>();
        RectTransform& rect = RectTransform::Of(object);
        // With anchors and pivot all at the bottom left, the anchored position is the widget's own
        // corner. It then covers x from 100 to 500 and y from 100 to 200.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.sizeDelta = {400, 100};
        rect.SetAnchoredPosition({100, 100});
        return object;
    }
    void Tap(Vec2 at) {
        router.PointerDown(0, at);
        router.PointerUp(0, at);
    }

    Engine engine;
    InputRouter router{engine};
};

TEST_F(WidgetsTest, ButtonClicksOnlyWhileEnabledAndInteractable) {
    GameObject& object = Widget("btn_play");
    GameObject& label = engine.CreateObject("Text", &object);
    label.AddComponent<Text>().text = "Play";
    auto& button = object.AddComponent<Button>();
    int first = 0;
    int second = 0;
    // The id removes this one listener later and leaves the other in place.
    const int id = button.onClick.AddListener([&] { ++first; });
    button.onClick.AddListener([&] { ++second; });

    Tap({300, 150});
    button.onClick.RemoveListener(id);
    Tap({300, 150});
    button.interactable = false;
    Tap({300, 150});
    button.interactable = true;
    button.SetEnabled(false);
    Tap({300, 150});
    button.SetEnabled(true);
    router.PointerDown(0, {300, 150});  // pressed on the button, released off it
    router.PointerUp(0, {800, 800});
    // Of the five presses the first reaches both listeners and the second only the one that is
    // left. The other three find the button not interactable, disabled, or released elsewhere.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(WidgetsTest, SliderFollowsThePointerAndReportsTheTouch) {
    GameObject& object = Widget("Slider");
    auto& slider = object.AddComponent<Slider>();
    GameObject& fillObject = engine.CreateObject("Fill", &object);
    auto& fill = fillObject.AddComponent<Image>();
    // The fill is a picture of its own on top of the slider and would otherwise take the presses
    // meant for it.
    fill.raycastTarget = false;
    slider.fill = fill;
    std::vector<std::string> log;
    slider.onPointerBegin.AddListener([&] { log.push_back("begin"); });
    slider.onPointerEnd.AddListener([&] { log.push_back("end"); });
    // The slider spans x from 100 to 500: a press at 200 gives (200 - 100) / 400 = 0.25, logged as
    // "25", and 400 gives "75". At 900 the result would be 2 and is held at 1.
    slider.onValueChanged.AddListener(
        [&](float v) { log.push_back(std::to_string(static_cast<int>(v * 100))); });

    router.PointerDown(0, {200, 150});  // a quarter of the way
    router.PointerMove(0, {400, 150});
    router.PointerMove(0, {900, 150});  // past the end: clamped
    router.PointerUp(0, {900, 150});
    EXPECT_THAT(log, ElementsAre("begin", "25", "75", "100", "end"));
    EXPECT_FLOAT_EQ(fill.fillAmount, 1);

    log.clear();
    slider.interactable = false;
    Tap({200, 150});
    slider.SetValue(-3);
    // The tap leaves no trace, not even "begin". SetValue still works from code on a slider that
    // can't be touched: -3 is held at 0, and the change is reported.
    EXPECT_THAT(log, ElementsAre("0"));
}

TEST_F(WidgetsTest, InputFieldEditsWhileFocusedAndSubmits) {
    GameObject& object = Widget("search");
    auto& field = object.AddComponent<InputField>();
    GameObject& labelObject = engine.CreateObject("Text", &object);
    auto& label = labelObject.AddComponent<Text>();
    field.label = label;
    std::vector<std::string> edits;
    std::vector<std::string> submits;
    field.onValueChanged.AddListener([&](const std::string& text) { edits.push_back(text); });
    field.onSubmit.AddListener([&](const std::string& text) { submits.push_back(text); });

    EXPECT_EQ(router.TextFocus(), nullptr);
    Tap({300, 150});
    ASSERT_EQ(router.TextFocus(), &field);
    router.TextFocus()->OnTextInput("ab");
    router.TextFocus()->OnTextInput("é");
    router.TextFocus()->OnTextBackspace();  // the whole two-byte character
    // The bar marks the cursor and exists only in the label while the field has the focus; the
    // texts in edits don't have it.
    EXPECT_EQ(label.text, "ab|");
    router.TextFocus()->OnTextSubmit();
    EXPECT_EQ(router.TextFocus(), nullptr);
    EXPECT_EQ(label.text, "ab");
    // The backspace counts as an edit of its own and takes both bytes of the "é" at once. Half a
    // character would leave broken UTF-8 behind.
    EXPECT_THAT(edits, ElementsAre("ab", "abé", "ab"));
    EXPECT_THAT(submits, ElementsAre("ab"));

    Tap({300, 150});
    Tap({900, 900});  // a press elsewhere ends the focus
    EXPECT_EQ(router.TextFocus(), nullptr);
}

TEST_F(WidgetsTest, FadesRunOverGameTimeAndStopWhenKilled) {
    GameObject& toast = engine.CreateObject("toastObject");
    auto& group = toast.AddComponent<CanvasGroup>();
    auto& image = toast.AddComponent<Image>();
    // The fades run for one second, to alpha 0 and to red. Half a second in, alpha and the green
    // part are both half way down from 1.
    FadeAlpha(group, 0, 1);
    FadeColour(image, Color{1, 0, 0, 1}, 1);
    engine.Step(0.5);
    EXPECT_NEAR(group.alpha, 0.5f, 0.02f);
    EXPECT_NEAR(image.color.g, 0.5f, 0.02f);
    // Only the group's fade is counted and stopped. Alpha stays where it was, while the image's
    // colour runs on to its exact target.
    EXPECT_EQ(KillTweens(group), 1);
    engine.Step(0.5);
    EXPECT_NEAR(group.alpha, 0.5f, 0.02f);
    EXPECT_EQ(image.color, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace engine
