#pragma once
// The buttons around a play: pause (also the back key, and the window losing focus),
// resume, home, restart and retry after a loading failure; and the continue offer when the
// app returns from the background.

#include <memory>

#include "engine/core/Component.h"
#include "game/gameplay/GameSceneObjects.h"

class GameSceneButtonContrller : public engine::Component {
public:
    // Listens to the back key and to the app's pause notification while it exists.
    void Start() override;
    void OnDestroy() override;

    // Only while the play runs.
    void ClickPauseButton();
    // Closes the pause layer; the play goes on after the start's countdown.
    void ClickResumeButton();
    void ClickHomeButton();
    void ClickRestartButton();
    void ClickRetryButton();

    // The back key went down this frame: it answers the panel on top.
    void OnBackKey();
    // The app's pause notification: true going to the background, false coming back.
    void OnApplicationPause(bool paused);

    // What the scene's builder made: the pause layer and the loading panels.
    std::shared_ptr<const GameSceneObjects> scene;

private:
    int backKeyListener = 0;
    int pauseListener = 0;
};
