#include "engine/ui/UiTree.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void VisitObject(GameObject& object, const UiFrame& parentFrame, float parentAlpha,
                 const UiTree::Visitor& visitor) {
    if (!object.ActiveInHierarchy()) return;
    UiFrame frame = parentFrame;
    float alpha = parentAlpha;
    bool hasRect = false;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (auto* rect = dynamic_cast<RectTransform*>(&component)) {
            frame = rect->Resolve(parentFrame);
            hasRect = true;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(&component); group && group->Enabled()) {
            alpha *= group->alpha;
        }
    }
    if (hasRect) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i)
            if (auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i)); graphic && graphic->Enabled())
                visitor(*graphic, frame, alpha);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        VisitObject(*object.Child(i), frame, alpha, visitor);
}

}  // namespace

void UiTree::Visit(const Engine& engine, const Visitor& visitor) {
    for (GameObject* root : engine.RootObjects()) VisitObject(*root, UiFrame::Screen(), 1, visitor);
}

void UiTree::Draw(const Engine& engine, Renderer& renderer) {
    Visit(engine, [&renderer](Graphic& graphic, const UiFrame& frame, float alpha) {
        if (alpha > 0) graphic.Draw(renderer, frame, alpha);
    });
}

GameObject* UiTree::Raycast(const Engine& engine, Vec2 point) {
    GameObject* hit = nullptr;
    Visit(engine, [&hit, point](Graphic& graphic, const UiFrame& frame, float alpha) {
        if (graphic.raycastTarget && alpha > 0 && frame.Contains(point)) hit = &graphic.gameObject();
    });
    return hit;
}

}  // namespace engine
