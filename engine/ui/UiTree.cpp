/*
 * Walks the object tree once per request and hands each visible graphic to a visitor with its
 * resolved frame, opacity and clip. Draw and Raycast share this walk, so what is hit matches what
 * is seen on top. Subtrees with a positive draw order are put aside in a list together with the
 * state they inherit, and visited after the normal tree. That list is emptied once before the
 * first persistent root and once at the end.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A subtree put off until what it lies over has been visited, with what it inherits.
struct Lifted {
    int order;
    GameObject* object;
    UiFrame parentFrame;
    float parentAlpha;
    UiTree::Clip parentClip;
};

// The first enabled DrawOrder decides. Zero or a negative order leaves the object in its normal
// place.
int LiftOf(const GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* lift = dynamic_cast<const DrawOrder*>(&object.ComponentAt(i)); lift && lift->Enabled())
            return lift->order;
    return 0;
}

void VisitObject(GameObject& object, const UiFrame& parentFrame, float parentAlpha,
                 const UiTree::Clip& parentClip, const UiTree::Visitor& visitor, std::vector<Lifted>& lifted,
                 bool liftedNow = false) {
    if (!object.ActiveInHierarchy()) return;
    // liftedNow lets a postponed object through on its second visit. It is not passed to the
    // children, so a lifted child inside is put off in its turn.
    if (const int order = LiftOf(object); order > 0 && !liftedNow) {
        lifted.push_back({order, &object, parentFrame, parentAlpha, parentClip});
        return;
    }
    // An object without a RectTransform draws nothing itself, but its children still get the
    // parent's frame and the combined opacity.
    UiFrame frame = parentFrame;
    float alpha = parentAlpha;
    UiTree::Clip clip = parentClip;
    bool hasRect = false;
    bool masked = false;
    // Everything is gathered before anything is visited, so the order of components on the object
    // does not matter for the frame, opacity or mask.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (auto* rect = dynamic_cast<RectTransform*>(&component)) {
            frame = rect->Resolve(parentFrame);
            hasRect = true;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(&component); group && group->Enabled()) {
            alpha *= group->alpha;
        } else if (auto* mask = dynamic_cast<RectMask*>(&component); mask && mask->Enabled()) {
            masked = true;
        }
    }
    if (masked && hasRect) {
        // Masks intersect: a clip from 0 to 100 with a frame from 60 to 150 leaves 60 to 100. The
        // object's own graphics are cut too.
        clip.min = {std::max(clip.min.x, frame.Min().x), std::max(clip.min.y, frame.Min().y)};
        clip.max = {std::min(clip.max.x, frame.Max().x), std::min(clip.max.y, frame.Max().y)};
        // With no area left the whole subtree is skipped, including lifted objects inside it,
        // which are then never put on the list.
        if (clip.min.x >= clip.max.x || clip.min.y >= clip.max.y) return;
    }
    if (hasRect) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i)
            if (auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i)); graphic && graphic->Enabled())
                visitor(*graphic, frame, alpha, clip);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        VisitObject(*object.Child(i), frame, alpha, clip, visitor, lifted);
}

// The lowest order first, each order in tree order; subtrees lifted inside them join in.
void VisitLifted(std::vector<Lifted>& lifted, const UiTree::Visitor& visitor) {
    while (!lifted.empty()) {
        // min_element returns the first of equals, which keeps tree order within one order. With 5
        // and 7 waiting and a 2 nested in the 5, the visits go 5, 2, 7.
        const auto lowest = std::min_element(
            lifted.begin(), lifted.end(), [](const Lifted& a, const Lifted& b) { return a.order < b.order; });
        // A copy, because the visit may push to the list and move its elements.
        const Lifted next = *lowest;
        lifted.erase(lowest);
        VisitObject(*next.object, next.parentFrame, next.parentAlpha, next.parentClip, visitor, lifted, true);
    }
}

}  // namespace

void UiTree::Visit(const Engine& engine, const Visitor& visitor) {
    const UiFrame screen = UiFrame::Screen();
    std::vector<Lifted> lifted;
    bool persistent = false;
    for (GameObject* root : engine.RootObjects()) {
        // The scene's lifted subtrees lie over the scene only: toasts and ads stay over them.
        if (root->IsPersistent() && !persistent) {
            VisitLifted(lifted, visitor);
            persistent = true;
        }
        VisitObject(*root, screen, 1, {screen.Min(), screen.Max()}, visitor, lifted);
    }
    VisitLifted(lifted, visitor);
}

void UiTree::Draw(const Engine& engine, Renderer& renderer) {
    const UiFrame screen = UiFrame::Screen();
    // Mirrors the clip set on the renderer, so SetClip runs only on a change. It starts as the
    // whole screen.
    Clip current{screen.Min(), screen.Max()};
    Visit(engine, [&](Graphic& graphic, const UiFrame& frame, float alpha, const Clip& clip) {
        if (alpha <= 0) return;
        if (clip.min != current.min || clip.max != current.max) {
            current = clip;
            // The renderer measures from the top, so the clip's upper edge (max.y) becomes its y.
            renderer.SetClip(clip.min.x, Renderer::LayoutHeight - clip.max.y, clip.max.x - clip.min.x,
                             clip.max.y - clip.min.y);
        }
        graphic.Draw(renderer, frame, alpha);
    });
    // Otherwise the last mask would also cut what is drawn after the UI.
    renderer.ClearClip();
}

GameObject* UiTree::Raycast(const Engine& engine, Vec2 point) {
    GameObject* hit = nullptr;
    Visit(engine, [&hit, point](Graphic& graphic, const UiFrame& frame, float alpha, const Clip& clip) {
        if (graphic.raycastTarget && alpha > 0 && clip.Contains(point) && frame.Contains(point))
            hit = &graphic.gameObject();
    });
    return hit;
}

}  // namespace engine
