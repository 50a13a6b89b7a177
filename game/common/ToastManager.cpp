/*
 * Shows a toast by setting the label's text, raising its group's opacity to full and starting a
 * timer whose callback begins the fade. ToastTemplate builds the objects and hands the manager its
 * group and label, which ShowToast needs. The registered manager is held in a static weak
 * reference, so once its object is gone Instance searches the open scene again.
 */
#include "game/common/ToastManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace {

constexpr double ShowSeconds = 1;  // at full opacity
constexpr double FadeSeconds = 1;  // then fading out

}  // namespace

ToastManager* ToastManager::Instance() {
    // The scene is searched only while an engine exists, since the lookup depends on one.
    if (!_instacne && engine::Engine::HasCurrent())
        if (ToastManager* found = engine::FindObjectOfType<ToastManager>()) Register(*found);
    return _instacne.Get();
}

void ToastManager::Awake() {
    if (!_instacne) {
        Register(*this);
    } else {
        gameObject().Destroy();
    }
}

void ToastManager::Register(ToastManager& manager) {
    _instacne = manager;
    manager.gameObject().GetEngine().DontDestroyOnLoad(manager.gameObject());
}

void ToastManager::ShowToast(const std::string& str) {
    engine::CanvasGroup* group = toast.Get();
    engine::Text* text = toastText.Get();
    // Both parts are checked before either is touched, so a toast is never half shown.
    if (!group || !text) {
        engine::LogError("ToastManager: \"toastObject/text_toast\" is missing; toast \"" + str +
                         "\" not shown");
        return;
    }
    text->text = str;
    group->alpha = 1;
    // Timers no longer active are removed on each toast; otherwise the list would grow by one
    // entry per message.
    std::erase_if(disposables, [](const engine::Subscription& timer) { return !timer.IsActive(); });
    // The group is captured weakly because it may be destroyed during the wait. Timers run
    // independently: with toasts at 0 s and 0.8 s, the first timer starts a fade at 1 s, 0.2 s
    // into the second message.
    disposables.push_back(After(ShowSeconds, [group = engine::Weak<engine::CanvasGroup>(group)] {
        if (engine::CanvasGroup* alive = group.Get()) engine::FadeAlpha(*alive, 0, FadeSeconds);
    }));
}

engine::GameObject& ToastTemplate() {
    engine::GameObject& root = engine::CreateObject("ToastManager");
    engine::RectTransform::Of(root).StretchToParent();

    engine::GameObject& toastObject = engine::CreateObject("toastObject", &root);
    engine::RectTransform& box = engine::RectTransform::Of(toastObject);
    // Anchors and pivot share one point at half the parent's width, which keeps the box centred on
    // any screen width.
    box.anchorMin = box.anchorMax = box.pivot = {0.5f, 0};
    box.sizeDelta = {820, 140};
    box.SetAnchoredPosition({0, 420});
    engine::Image& background = toastObject.AddComponent<engine::Image>();
    background.color = {0.08f, 0.08f, 0.1f, 0.85f};
    background.raycastTarget = false;  // a toast never takes a tap
    engine::CanvasGroup& group = toastObject.AddComponent<engine::CanvasGroup>();
    // Hidden by opacity while the object stays active, so ShowToast only has to raise alpha.
    group.alpha = 0;

    engine::GameObject& label = engine::CreateObject("text_toast", &toastObject);
    engine::RectTransform::Of(label).StretchToParent();
    engine::Text& text = label.AddComponent<engine::Text>();
    text.fontSize = 48;
    text.alignment = engine::TextAlignment::Center;
    text.raycastTarget = false;

    auto& manager = root.AddComponent<ToastManager>();
    manager.toast = &group;
    manager.toastText = &text;
    return root;
}
