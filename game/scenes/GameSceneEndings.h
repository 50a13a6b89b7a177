#pragma once
// The game scene's end-of-play content: the revive offer with its countdown, the game-over
// animation and the two completion animations, each a stand-in animation with its look.

namespace engine {
class GameObject;
}
class NoteManager;
struct GameSceneObjects;

namespace GameSceneEndings {

// "panel_revive" under the loading overlay, hidden: the countdown "animation_revive",
// "watch" (revive for a video) and "giveup".
engine::GameObject& BuildRevivePanel(engine::GameObject& loadingMask, NoteManager& notes,
                                     GameSceneObjects& objects);
// "animation_gameover" under "gameoverMask" (which has a clear image), hidden: "animation"
// then "animation2", which darken the mask to black.
void BuildGameOver(engine::GameObject& gameoverMask, GameSceneObjects& objects);
// "animation" with "animation_completed" and "animation_fullcombo", hidden: each plays
// "Play" and raises its end event.
void BuildCompletion(engine::GameObject& canvas, GameSceneObjects& objects);

}  // namespace GameSceneEndings
