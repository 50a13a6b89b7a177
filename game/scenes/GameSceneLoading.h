#pragma once
// The scene's own end of loading: once the chart is read and the music is in, it sends
// the loading report "success" (which opens the start panel) once.

#include "engine/core/Component.h"

class GameSceneLoading : public engine::Component {
public:
    void Update() override;

private:
    bool reported = false;
};
