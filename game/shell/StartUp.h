#pragma once
// What a run sets up once before the menus: the toolkit's root object and the song
// catalogue. The start scene does it in its own time; a scene opened directly (a
// developer's --scene) gets both at once, so that it has its ads and its songs.

#include <string_view>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class StartUp {
public:
    StartUp() = delete;

    // The toolkit's root object "SDKManager", inactive: its activation runs the bootstrap.
    static engine::GameObject& ToolkitRoot();
    // The toolkit's root, active, unless an earlier scene brought the toolkit up: rewarded
    // videos and the promotion cells rest on its managers.
    static void BringUpToolkit();
    // The catalogue loader, kept across scene loads so that a quick tap into the menus
    // does not cut its load short. Nothing when the catalogue is loaded already.
    static void LoadCatalogue();
    // Brings up the toolkit (unless it is up) and the catalogue, then opens the scene.
    static void OpenDirectly(engine::Engine& engine, std::string_view scene);
};
