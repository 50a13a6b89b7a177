#pragma once
// The tutorial guide's content in the game scene: the hand "animation_guide", the guide
// panel "panel_guide" and the picture on the start panel, with the guide pictures.

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Texture;
}  // namespace engine
struct GameSceneObjects;

namespace GameSceneGuide {

// The fingertip's offset from the hand object's origin, layout units. The scheduler puts
// the origin at (lane x 140 - 280, -150); from there the fingertip lies on the lane's
// centre where the lanes are 140 apart, which a note passes half a second before its time.
inline constexpr float FingertipX = -70;
inline constexpr float FingertipY = 114;

// "animation_guide" under `scaleUi`, hidden: animations "1" (tap), "2" (flick), "3" (hold).
void BuildHand(engine::GameObject& scaleUi, GameSceneObjects& objects);
// "panel_guide" with "img_guide" under `canvas`, hidden.
void BuildPanel(engine::GameObject& canvas, GameSceneObjects& objects);
// "img_completed" on the start panel, clear until the tutorial gives it its picture.
void BuildStartPicture(engine::GameObject& startPanel, GameSceneObjects& objects);
// The guide pictures by note type; entry 0 is the start panel's.
std::vector<std::shared_ptr<engine::Texture>> Pictures();

}  // namespace GameSceneGuide
