/*
 * Fills a cell with one application of the promotion list and keeps it hidden until a picture has
 * arrived. Start takes the list from PromoManager and listens for its refreshes; each one runs
 * refreshIcon again, which starts the GIF, the icon and, for a banner, the parent's picture
 * loading. The first GIF that loads sets iconActionBegin, which freezes the choice of application
 * and starts the endless IconAction cycle. Awake has to run before Start, as it finds the images
 * and the canvas group that Start uses.
 */
#include "game/toolkit/AppIcon.h"

#include "engine/core/Engine.h"
#include "engine/core/Weak.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GifPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/common/SceneFind.h"
#include "game/common/StoreLink.h"
#include "game/contract/ObjectNames.h"
#include "game/toolkit/AndroidTool.h"
#include "game/toolkit/FileTool.h"
#include "game/toolkit/PromoManager.h"

namespace TavrentTools {

void AppIcon::Awake() {
    if (engine::GameObject* gif = gameObject().Find(ObjectNames::PromoGif))
        gifImage = gif->GetComponent<engine::GifPlayer>();
    if (engine::GameObject* icon = gameObject().Find(ObjectNames::PromoIcon))
        iconImage = icon->GetComponent<engine::Image>();
    group = gameObject().GetComponent<engine::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<engine::CanvasGroup>();
    if (gifImage)
        gifImage->onLoaded.AddListener([this] {
            // IconAction schedules its own next step, so a second start would leave two timer
            // chains flipping the same phase. The flag lets only the first loaded GIF through.
            if (iconActionBegin) return;
            SetOpacity(1);
            IconAction();
            iconActionBegin = true;
        });
}

void AppIcon::Start() {
    SetOpacity(0);
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener([this] { linkToAppStore(); });
    PromoManager* manager = PromoManager::GetInstance();
    if (!manager) return;
    // The listener is kept by number because the manager's signal can outlive this cell: OnDestroy
    // has to take it out, or the captured this would dangle.
    refreshListener = manager->refresh.AddListener([this] {
        if (PromoManager* promotions = PromoManager::GetInstance()) apps = promotions->appList;
        refreshIcon();
    });
    apps = manager->appList;
    refreshIcon();
}

void AppIcon::OnDestroy() {
    if (PromoManager* manager = PromoManager::GetInstance()) manager->refresh.RemoveListener(refreshListener);
}

void AppIcon::refreshIcon() {
    PromoManager* manager = PromoManager::GetInstance();
    if (apps.empty() || iconActionBegin || !manager) return;
    int k = manager->GetAppIndex();
    // The manager's index may run past this cell's list: with 3 applications, an index of 3 falls
    // back to 0.
    if (isDefault || k >= static_cast<int>(apps.size())) k = 0;
    // A copy, so that a refresh which replaces apps leaves the application on show, and its store
    // link, intact.
    curApp = apps[static_cast<std::size_t>(k)];
    if (gifImage) {
        gifImage->autoPlay = true;
        gifImage->LoadFromFile(curApp->gifPath);
    }
    // The picture arrives frames later, when the image may already be gone; the weak handle then
    // gives null and the sprite is skipped.
    engine::Weak<engine::Image> icon(iconImage);
    StartRoutine(FileTool::IEGetSprite2dFromUrl(curApp->iconPath,
                                                [this, icon](std::shared_ptr<engine::Texture> picture) {
                                                    if (engine::Image* image = icon.Get())
                                                        image->sprite = std::move(picture);
                                                    SetOpacity(1);
                                                }));
    if (isBanner) ShowBanner();
}

// Whatever the parent lacks is left out: the cell shows what it has.
void AppIcon::ShowBanner() {
    // Hidden again until the icon or the banner picture arrives, whichever is first. The loader
    // doesn't call back on a failure, so a failed picture reveals nothing.
    SetOpacity(0);
    engine::GameObject* parent = gameObject().Parent();
    if (!parent) return;
    SceneFind::SetText(parent, ObjectNames::BannerTitle, curApp->name);
    SceneFind::SetText(parent, ObjectNames::BannerInfo, curApp->description);
    if (engine::GameObject* touch = parent->Find(ObjectNames::BannerTouch))
        if (auto* button = touch->GetComponent<engine::Button>()) {
            // refreshIcon can come here several times before the cycle begins; without the removal
            // one tap would open the store once for each pass.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this] { linkToAppStore(); });
        }
    engine::Weak<engine::Image> banner(parent->GetComponent<engine::Image>());
    StartRoutine(FileTool::IEGetSprite2dFromUrl(curApp->bannerPath,
                                                [this, banner](std::shared_ptr<engine::Texture> picture) {
                                                    if (engine::Image* image = banner.Get()) {
                                                        image->sprite = std::move(picture);
                                                        image->color.a = 1;
                                                    }
                                                    SetOpacity(1);
                                                }));
}

// Each call does one half of the cycle and schedules the other. From a fade out at 0 s the icon is
// gone at 1 s, starts back at 5 s, is whole at 5.5 s and fades again at 7 s. fadeIn names the step
// that comes next, so its initial false makes the first step a fade out.
void AppIcon::IconAction() {
    engine::TweenOptions unscaled;
    unscaled.ignoreTimeScale = true;
    if (!fadeIn) {
        fadeIn = true;
        if (iconImage) engine::FadeAlpha(*iconImage, 0, FadeOutSeconds, unscaled);
        After(GifSeconds, [this] { IconAction(); });
    } else {
        fadeIn = false;
        if (iconImage) engine::FadeAlpha(*iconImage, 1, FadeInSeconds, unscaled);
        After(IconSeconds, [this] { IconAction(); });
    }
}

void AppIcon::linkToAppStore() {
    if (!curApp || curApp->packageName.size() <= 3) return;
    AndroidTool::Application_link(curApp->packageName, StoreLink::StorePackage);
}

void AppIcon::SetOpacity(float alpha) {
    if (group) group->alpha = alpha;
}

}  // namespace TavrentTools
