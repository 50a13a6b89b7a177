#pragma once
// The opening scene's one job: after 5 s it hands over to "StartScene".

#include "engine/core/Component.h"

class LoadingScirpt : public engine::Component {
public:
    static constexpr double HandOverSeconds = 5;

    void Start() override;
};
