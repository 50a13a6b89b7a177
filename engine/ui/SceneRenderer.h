#pragma once
// Draws one frame of the open scene and the persistent objects: the screen cleared with
// the first camera's background, every camera in order of depth, then the UI on top.

namespace engine {

class Engine;
class Renderer;

class SceneRenderer {
public:
    static void Draw(const Engine& engine, Renderer& renderer);
};

}  // namespace engine
