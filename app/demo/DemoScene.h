#pragma once
// The developer scene "Demo": receding lanes with a moving box seen through a perspective
// camera, lane keys on D F J K (flicks on E R U I), and a button, texts, a slider, a text
// field and a short recycling list, so the media layer can be seen working.

namespace engine {
class Engine;
}

void RegisterDemoScene(engine::Engine& engine);
