/*
 * Shows simulated ads as UI objects: a banner, an interstitial page and a rewarded page. Create
 * builds the whole tree once with all three hidden, connects their buttons to the given actions
 * and keeps references to the parts that change. Present then copies an AdScreen onto those parts
 * and switches each on or off. Taps change nothing here directly; they only call the actions, and
 * the display follows at the next Present.
 */
#include "engine/ads/AdOverlay.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr Color Backdrop{0, 0, 0, 0.65f};
constexpr Color Panel{0.12f, 0.12f, 0.16f, 1};
constexpr Color BannerColour{0.96f, 0.85f, 0.35f, 1};
constexpr Color Ink{0.1f, 0.1f, 0.1f, 1};

// Anchors and pivot share one point, so size is the object's full size and position is the offset
// between that point on the object and the same point on its parent.
RectTransform& Place(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform& rect = RectTransform::Of(object);
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

Text& Label(Engine& engine, GameObject& parent, const char* name, std::string text, int fontSize,
            Color colour) {
    GameObject& object = engine.CreateObject(name, &parent);
    Text& label = object.AddComponent<Text>();
    RectTransform::Of(object).StretchToParent();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = TextAlignment::Center;
    label.color = colour;
    // The label covers its whole parent, so it must let taps through to a button beneath it.
    label.raycastTarget = false;
    return label;
}

// A full-screen layer that takes every tap, so the scene below cannot be played.
GameObject& Layer(Engine& engine, GameObject& root, const char* name) {
    GameObject& layer = engine.CreateObject(name, &root);
    layer.AddComponent<Image>().color = Backdrop;
    RectTransform::Of(layer).StretchToParent();
    layer.SetActive(false);
    return layer;
}

// Both full-screen pages get the same close action, so its receiver has to know which ad is open.
void CloseButton(Engine& engine, GameObject& layer, const std::function<void()>& close) {
    GameObject& object = engine.CreateObject("AdClose", &layer);
    object.AddComponent<Image>().color = {0.9f, 0.9f, 0.9f, 1};
    // The button's top right corner lies 40 units in from the layer's right edge and 40 below its
    // top.
    Place(object, {1, 1}, {-40, -40}, {220, 110});
    Label(engine, object, "Text", "Close", 48, Ink);
    object.AddComponent<Button>().onClick.AddListener(close);
}

}  // namespace

AdOverlay& AdOverlay::Create(Engine& engine, float deviceScale, Actions actions) {
    GameObject& root = engine.CreateObject("AdOverlay");
    RectTransform::Of(root).StretchToParent();
    AdOverlay& overlay = root.AddComponent<AdOverlay>();
    overlay.deviceScale = deviceScale;

    GameObject& banner = engine.CreateObject("AdBanner", &root);
    banner.AddComponent<Image>().color = BannerColour;
    overlay.bannerLabel = Label(engine, banner, "Text", "", 36, Ink);
    banner.AddComponent<Button>().onClick.AddListener(actions.bannerClick);
    banner.SetActive(false);
    overlay.banner = banner;

    // Made after the banner, the full-screen layers are later siblings and so lie above it.
    GameObject& interstitial = Layer(engine, root, "AdInterstitial");
    GameObject& page = engine.CreateObject("Panel", &interstitial);
    page.AddComponent<Image>().color = Panel;
    Place(page, {0.5f, 0.5f}, {0, 0}, {940, 1500});
    overlay.interstitialLabel = Label(engine, page, "Text", "", 56, {1, 1, 1, 1});
    CloseButton(engine, interstitial, actions.close);
    overlay.interstitial = interstitial;

    GameObject& rewarded = Layer(engine, root, "AdRewarded");
    GameObject& video = engine.CreateObject("Panel", &rewarded);
    video.AddComponent<Image>().color = Panel;
    Place(video, {0.5f, 0.5f}, {0, 120}, {940, 640});
    // The countdown has its own 900 by 300 box below the panel's centre; Label would stretch the
    // text over the whole panel.
    GameObject& count = engine.CreateObject("AdCountdown", &video);
    Place(count, {0.5f, 0.5f}, {0, -40}, {900, 300});
    Text& countdown = count.AddComponent<Text>();
    countdown.fontSize = 96;
    countdown.alignment = TextAlignment::Center;
    countdown.raycastTarget = false;
    overlay.countdown = countdown;
    GameObject& title = engine.CreateObject("Title", &video);
    Place(title, {0.5f, 1}, {0, -120}, {900, 120});
    Label(engine, title, "Text", "Rewarded video", 56, {1, 1, 1, 1});
    CloseButton(engine, rewarded, actions.close);
    overlay.rewarded = rewarded;

    // The overlay is built once, so it has to outlive scene changes; otherwise loading a scene
    // would remove it.
    engine.DontDestroyOnLoad(root);
    return overlay;
}

void AdOverlay::Present(const AdScreen& screen) {
    GameObject* bannerObject = banner.Get();
    GameObject* interstitialObject = interstitial.Get();
    GameObject* rewardedObject = rewarded.Get();
    if (!bannerObject || !interstitialObject || !rewardedObject) return;  // torn down with the engine

    if (screen.bannerVisible) {
        // The anchor is also the pivot, so the banner is centred and flush with the top edge at 1
        // or the bottom edge at 0.
        const Vec2 anchor{0.5f, screen.bannerPosition == AdPosition::Top ? 1.0f : 0.0f};
        // The size comes in density-independent pixels: 320 by 50 at a scale of 3 becomes 960 by
        // 150. It is set again at each Present while visible, so a new size or position takes
        // effect.
        Place(*bannerObject, anchor, {0, 0},
              {screen.bannerSize.width * deviceScale, screen.bannerSize.height * deviceScale});
        if (Text* label = bannerLabel.Get()) label->text = "Test banner  " + screen.bannerUnit;
    }
    // This stands outside the test above so that a banner no longer visible is switched off.
    bannerObject->SetActive(screen.bannerVisible);

    // fullScreen holds a single value, so the interstitial and the rewarded page are never shown
    // together.
    const bool showsInterstitial = screen.fullScreen == AdScreen::FullScreen::Interstitial;
    if (showsInterstitial)
        if (Text* label = interstitialLabel.Get())
            label->text = "Test interstitial\n" + screen.fullScreenUnit;
    interstitialObject->SetActive(showsInterstitial);

    const bool showsVideo = screen.fullScreen == AdScreen::FullScreen::Rewarded;
    // Rounding up shows 4.2 seconds as 5 and keeps 1 on screen until the time has run out. An
    // earned reward replaces the count whatever time is left.
    if (showsVideo)
        if (Text* label = countdown.Get())
            label->text =
                screen.rewardEarned
                    ? "Reward earned"
                    : "Reward in " + std::to_string(static_cast<int>(std::ceil(screen.secondsLeft)));
    rewardedObject->SetActive(showsVideo);

    // The network's views sit above the game's, whatever was made since.
    if (screen.bannerVisible || showsInterstitial || showsVideo) gameObject().SetAsLastSibling();
}

}  // namespace engine
