#pragma once
// A cross-promotion cell: one application of PromoManager's list as its GIF ("mask/Gif")
// under its still icon ("mask/Image"), the icon fading away and back in a cycle; a tap
// opens the application's store page. A banner cell also fills its parent: the picture,
// "title", "Info" and the tap area "touchArea".

#include <optional>

#include "engine/core/Component.h"
#include "game/toolkit/AppData.h"

namespace engine {
class CanvasGroup;
class GifPlayer;
class Image;
}  // namespace engine

namespace TavrentTools {

class AppIcon : public engine::Component {
public:
    static constexpr double FadeOutSeconds = 1;  // the icon goes: the GIF shows
    static constexpr double GifSeconds = 5;      // from the fade out to the fade in
    static constexpr double FadeInSeconds = 0.5;
    static constexpr double IconSeconds = 2;  // from the fade in to the next fade out

    bool isDefault = false;  // always the first application
    bool isBanner = false;   // the parent shows the banner, title and description
    std::vector<AppData> apps;
    engine::GifPlayer* gifImage = nullptr;
    engine::Image* iconImage = nullptr;
    std::optional<AppData> curApp;
    bool iconActionBegin = false;  // the icon cycle runs; the application stays
    bool fadeIn = false;           // the icon cycle's phase

    const std::optional<AppData>& getCurApp() const { return curApp; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Picks an application and shows it, until the icon cycle has begun.
    void refreshIcon();
    // One step of the icon cycle.
    void IconAction();
    // The store page of the application shown; nothing for a package name of 3 characters or fewer.
    void linkToAppStore();

private:
    void ShowBanner();
    void SetOpacity(float alpha);

    engine::CanvasGroup* group = nullptr;
    int refreshListener = 0;
};

}  // namespace TavrentTools
