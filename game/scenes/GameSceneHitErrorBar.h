#pragma once
// The play's hit-error bar, "HitErrorBar": the cool window as a blue band, the perfect
// window as a gold one inside it, the centre line, the ticks' place and the average's arrow.

namespace engine {
class GameObject;
}
class HitErrorBar;

class GameSceneHitErrorBar {
public:
    GameSceneHitErrorBar() = delete;

    // Builds the bar centred `y` layout units above the screen's bottom, shown when the
    // player's setting says so.
    static HitErrorBar& Build(float y);
};
