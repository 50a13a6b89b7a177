#include "game/scenes/GameSceneGuide.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonAnimation.h"
#include "game/gameplay/GameSceneObjects.h"
#include "game/scenes/AnimationPose.h"
#include "game/scenes/SceneParts.h"

namespace GameSceneGuide {
namespace {

using namespace SceneParts;
using engine::GameObject;
using PoseCurves::Mix;
using PoseCurves::Phase;

constexpr float HandSize = 160;
// The picture's fingertip sits this far above its centre.
constexpr float TipAboveCentre = 62;

struct HandMove {
    const char* animation;
    float seconds;
};
// The names must match the strings tested in the pose callback. The poses work in fractions of
// these lengths, so in "2" the rise from 0.3 to 0.7 takes 0.4 x 0.8 = 0.32 seconds.
constexpr HandMove Moves[] = {{"1", 0.7f}, {"2", 0.8f}, {"3", 1.2f}};

}  // namespace

void BuildHand(GameObject& scaleUi, GameSceneObjects& objects) {
    GameObject& guide = Rect("animation_guide", &scaleUi, {0.5f, 0.5f}, {0, 0}, {HandSize, HandSize});
    auto& skeleton = guide.AddComponent<engine::SkeletonAnimation>();
    skeleton.color.a = 0;  // the hand is the look, not the stand-in's label
    for (const HandMove& move : Moves) skeleton.AddAnimationData(move.animation, move.seconds);
    objects.guideHand = &skeleton;

    GameObject& press = Rect("press", &guide, {0.5f, 0.5f}, {FingertipX, FingertipY}, {120, 120});
    auto& ring = Picture(press, {1, 1, 1, 0}, "guide_ring");
    ring.raycastTarget = false;
    GameObject& hand =
        Rect("hand", &guide, {0.5f, 0.5f}, {FingertipX, FingertipY - TipAboveCentre}, {HandSize, HandSize});
    Picture(hand, {1, 1, 1, 1}, "guide_hand").raycastTarget = false;

    guide.AddComponent<AnimationPose>().pose = [&hand, &press, &ring](std::string_view name, float p) {
        float push = 0, rise = 0, fade = 1, ringAlpha = 0, ringSize = 1;
        if (name == "1") {
            // Two taps on the spot.
            const float tap =
                Phase(p, 0.1f, 0.25f) - Phase(p, 0.3f, 0.45f) + Phase(p, 0.55f, 0.7f) - Phase(p, 0.75f, 0.9f);
            push = tap;
            ringAlpha = tap;
            ringSize = Mix(0.6f, 1, tap);
        } else if (name == "2") {
            // Down, then a quick swipe up the lane.
            push = Phase(p, 0.05f, 0.25f) * (1 - Phase(p, 0.3f, 0.45f));
            rise = 180 * Phase(p, 0.3f, 0.7f);
            fade = 1 - 0.8f * Phase(p, 0.6f, 1);
            ringAlpha = push;
        } else if (name == "3") {
            // Down and kept down while the ring grows.
            push = Phase(p, 0.05f, 0.2f);
            ringAlpha = push;
            ringSize = Mix(0.6f, 1.3f, Phase(p, 0.2f, 1));
        }
        const float scale = 1 - 0.12f * push;
        hand.transform().localScale = {scale, scale, 1};
        engine::RectTransform::Of(hand).SetAnchoredPosition(
            {FingertipX, FingertipY - TipAboveCentre - 18 * push + rise});
        if (auto* image = hand.GetComponent<engine::Image>()) image->color.a = fade;
        press.transform().localScale = {ringSize, ringSize, 1};
        ring.color.a = ringAlpha;
    };
    guide.SetActive(false);
}

void BuildPanel(GameObject& canvas, GameSceneObjects& objects) {
    // Left of the track's far end, below the life bar and the score, clear of the combo.
    GameObject& panel = Rect("panel_guide", &canvas, {0.5f, 0.5f}, {-390, 460}, {260, 200});
    // Clear until the first guide gives it a picture: the panel shows from the music's start.
    objects.guidePicture =
        &Picture(Rect("img_guide", &panel, {0.5f, 0.5f}, {0, 0}, {260, 200}), {1, 1, 1, 0});
    objects.guidePicture->raycastTarget = false;
    objects.guidePanel = &panel;
    panel.SetActive(false);
}

void BuildStartPicture(GameObject& startPanel, GameSceneObjects& objects) {
    objects.startPicture =
        &Picture(Rect("img_completed", &startPanel, {0.5f, 0.5f}, {0, 130}, {600, 150}), {1, 1, 1, 0});
    objects.startPicture->raycastTarget = false;
}

std::vector<std::shared_ptr<engine::Texture>> Pictures() {
    // After the start picture, the order follows the hand's animation names "1", "2" and "3".
    return {UiPicture("guide_start"), UiPicture("guide_tap"), UiPicture("guide_flick"),
            UiPicture("guide_hold")};
}

}  // namespace GameSceneGuide
