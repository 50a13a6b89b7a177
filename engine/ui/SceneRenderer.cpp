/*
 * Gathers the enabled cameras and world renderers under every root object, then draws the world
 * once per camera and the UI last. The lists are built anew on each call, so nothing is kept
 * between frames.
 */
#include "engine/ui/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldGeometry.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UiTree.h"

namespace engine {

void SceneRenderer::Draw(const Engine& engine, Renderer& renderer) {
    std::vector<Camera*> cameras;
    std::vector<WorldRenderer*> renderers;
    for (GameObject* root : engine.RootObjects()) {
        for (Camera* camera : root->GetComponentsInChildren<Camera>())
            if (camera->Enabled()) cameras.push_back(camera);
        for (WorldRenderer* shown : root->GetComponentsInChildren<WorldRenderer>())
            if (shown->Enabled()) renderers.push_back(shown);
    }
    // Cameras of equal depth keep the order in which they were found. The front one after sorting
    // also supplies the clear colour; without cameras the screen is cleared to black.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    renderer.Clear(cameras.empty() ? Color{0, 0, 0, 1} : cameras.front()->backgroundColor);

    WorldGeometry geometry;
    for (Camera* camera : cameras) {
        const Matrix4 worldToView = camera->transform().WorldToLocal();
        // A layer is a bit number in the camera's mask: layer 5 shows when bit 5 (value 32) is
        // set. The range test comes first because shifting by a negative or too large count is
        // undefined.
        for (WorldRenderer* shown : renderers)
            if (shown->layer >= 0 && shown->layer < 32 && (camera->cullingMask >> shown->layer) & 1u)
                shown->Collect(worldToView, geometry);
        geometry.Draw(renderer, *camera);
    }
    UiTree::Draw(engine, renderer);
}

}  // namespace engine
