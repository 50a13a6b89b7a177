#pragma once
// Every scene of the game, registered with the engine by its name.

namespace engine {
class Engine;
}

namespace SceneList {

// Registers each scene's builder; a scene is then opened with engine.LoadScene(name).
void RegisterAll(engine::Engine& engine);

}  // namespace SceneList
