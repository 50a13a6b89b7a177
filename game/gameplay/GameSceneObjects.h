#pragma once
// What the game scene's builder made and the play's components work on: the builder fills
// this as it builds and hands it to them, so a press or a miss finds its objects without a
// search by name. Every object lives as long as the scene.

#include <array>

namespace engine {
class Animator;
class Camera;
class Component;
class GameObject;
class Image;
class MeshRenderer;
class SkeletonAnimation;
class Text;
}  // namespace engine
class ButtonManager;
class GameManager;
class HitErrorBar;
class LifeShader;
class NoteManager;
class ResultObject;

struct GameSceneObjects {
    struct Lane {
        engine::GameObject* lane = nullptr;         // "lane" + n: the notes' parent
        engine::GameObject* tapEffect = nullptr;    // its "tapEffect", shown while the key is down
        engine::MeshRenderer* keyMesh = nullptr;    // "path" + n + "/4key": the key's pad in the world
        engine::GameObject* holdEffect = nullptr;   // "path" + n + "/holdEffect"
        engine::GameObject* clickEffect = nullptr;  // "path" + n + "/clickEffect"
        ButtonManager* key = nullptr;               // "key" + n: the lane's touch key
    };

    NoteManager* notes = nullptr;              // the scheduler, holding the play's session and clock
    GameManager* board = nullptr;              // the scoreboard
    std::array<engine::Camera*, 3> cameras{};  // "Main Camera", "BG Camera", "Particle Camera"
    std::array<Lane, 4> lanes{};               // lane n at n - 1
    engine::GameObject* lineEffect = nullptr;  // "line_effect" under "Background": a key is down
    // The top of the screen.
    engine::Image* songCover = nullptr;     // "songCover" under "Canvas"
    engine::Text* songName = nullptr;       // "text_songName"
    engine::Text* songInfo = nullptr;       // "text_songInfo"
    engine::Image* songProgress = nullptr;  // "videoProgress": how far the song is
    engine::Image* blood = nullptr;         // "bloodImage": the red flash of a miss
    // "ScaleUI": life, score, stars and the judgement.
    LifeShader* lifeBar = nullptr;                   // "life/life_shader1"
    engine::Text* lifeText = nullptr;                // "life/lifeText"
    engine::Text* scoreText = nullptr;               // "score/scoreText"
    engine::Image* scoreProgress = nullptr;          // "score/progressBar": towards the next star
    std::array<engine::GameObject*, 3> stars{};      // "score/star_1" to "score/star_3"
    engine::Image* judgement = nullptr;              // "image": the judgement's sprite
    ResultObject* judgementSprites = nullptr;        // the sprites it shows, on "image"
    engine::Text* combo = nullptr;                   // "combo"
    HitErrorBar* hitErrorBar = nullptr;              // "HitErrorBar", under the keys
    engine::GameObject* settingMask = nullptr;       // "SettingMask": the pause layer
    engine::SkeletonAnimation* guideHand = nullptr;  // "animation_guide": the tutorial's hand
    // "Canvas": the panels and animations over the play, hidden until their moment.
    engine::GameObject* loadingMask = nullptr;             // "LoadingMask": behind every panel
    engine::GameObject* startPanel = nullptr;              // "panel_start"
    engine::Image* startPicture = nullptr;                 // its "img_completed"
    engine::GameObject* addHpPanel = nullptr;              // "panel_AddHP": the extra-life offer
    engine::GameObject* revivePanel = nullptr;             // "panel_revive"
    engine::SkeletonAnimation* reviveCountdown = nullptr;  // its "animation_revive"
    engine::GameObject* restartPanel = nullptr;            // "panel_restart": continue
    engine::GameObject* loadingPanel = nullptr;            // "panel_nowloading"
    engine::GameObject* failedPanel = nullptr;             // "panel_failed"
    engine::GameObject* gameoverMask = nullptr;            // "gameoverMask": over the play while it counts
    engine::SkeletonAnimation* countdown = nullptr;        // its "animation_start"
    engine::SkeletonAnimation* gameOver = nullptr;         // its "animation_gameover"
    engine::Animator* completed = nullptr;                 // "animation/animation_completed"
    engine::Animator* fullCombo = nullptr;                 // "animation/animation_fullcombo"
    engine::GameObject* guidePanel = nullptr;              // "panel_guide"
    engine::Image* guidePicture = nullptr;                 // its "img_guide"

    // Lane n (1 to 4), or null.
    const Lane* LaneOf(int n) const {
        return n >= 1 && n <= static_cast<int>(lanes.size()) ? &lanes[n - 1] : nullptr;
    }
    // A scene built in part (as tests build it) leaves handles null: they show nothing.
    static void Show(engine::GameObject* object, bool shown);
    static void Show(engine::Component* part, bool shown);
    static bool IsShowing(const engine::GameObject* object);
};
