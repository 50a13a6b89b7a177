// The media layer's drawing step: a frame is drawn and presented only when it differs from
// the one the screen shows, and at least once a second.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/MediaLayer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/ReadBack.h"

namespace engine {
namespace {

constexpr double Frame = 1.0 / 60;

TEST(MediaLayer, DrawsOnlyFramesThatChangeAndOnceASecondWhenIdle) {
    Engine engine;
    auto renderer = Renderer::Create({.headless = true, .width = 108, .height = 192});
    ASSERT_TRUE(renderer);
    MediaLayer media(engine, renderer.get(), nullptr);
    GameObject& object = engine.CreateObject("panel");
    Image& image = object.AddComponent<Image>();
    RectTransform& rect = RectTransform::Of(object);
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.sizeDelta = {1080, 960};
    image.color = {1, 0, 0, 1};

    engine.Step(Frame);
    EXPECT_EQ(renderer->FramesShown(), 1u) << "the first frame";
    for (int i = 0; i < 30; ++i) engine.Step(Frame);
    EXPECT_EQ(renderer->FramesShown(), 1u) << "half a second of the same picture";

    image.color = {0, 1, 0, 1};
    engine.Step(Frame);
    EXPECT_EQ(renderer->FramesShown(), 2u) << "a change is drawn at once";
    auto shot = test::ReadBack(*renderer);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(test::Near(shot->Pixel(50, 150), Color{0, 1, 0, 1})) << "a screenshot reads what is shown";

    for (int i = 0; i < 61; ++i) engine.Step(Frame);
    EXPECT_EQ(renderer->FramesShown(), 3u) << "once a second when nothing changes";

    rect.SetAnchoredPosition({10, 0});  // moving every frame, as a play does
    for (int i = 0; i < 10; ++i) {
        rect.SetAnchoredPosition({10.0f * static_cast<float>(i + 2), 0});
        engine.Step(Frame);
    }
    EXPECT_EQ(renderer->FramesShown(), 13u);
}

}  // namespace
}  // namespace engine
