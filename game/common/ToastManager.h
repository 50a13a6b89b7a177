#pragma once
// Short messages over whatever scene is open: the text shows at full opacity for a second,
// then fades out over a second. One manager per process, kept across scene loads; a scene
// that brings another one loses it. Objects: the manager's object > "toastObject" (an
// opacity group) > "text_toast" (the label). Main thread only.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Subscription.h"
#include "engine/core/Weak.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class ToastManager : public engine::Component {
public:
    // The registered manager; when there is none, the first one in the open scene is kept
    // across scene loads and registered. Null when the scene has none.
    static ToastManager* Instance();

    engine::Weak<engine::CanvasGroup> toast;  // "toastObject", from the template
    engine::Weak<engine::Text> toastText;     // "toastObject/text_toast", from the template

    // Registers the first manager; a later one destroys its own object.
    void Awake() override;

    // Shows str at once at full opacity; one second later a one-second fade starts. There
    // is no queue: a later toast replaces the text and does not stop an earlier one's fade.
    void ShowToast(const std::string& str);

private:
    static void Register(ToastManager& manager);

    static inline engine::Weak<ToastManager> _instacne;
    std::vector<engine::Subscription> disposables;  // the pending one-second timers
};

// The toast's objects, hidden: "ToastManager" > "toastObject" > "text_toast".
engine::GameObject& ToastTemplate();
