#pragma once
// The opening scene's one job: after 5 s, or at once on a tap or any key, it hands over
// to "StartScene".

#include "engine/core/Component.h"

class LoadingScirpt : public engine::Component {
public:
    static constexpr double HandOverSeconds = 5;

    void Start() override;
    void OnDestroy() override;
    void OnPointerClick(const engine::PointerEvent& event) override;

private:
    void HandOver();

    int anyKeyListener = 0;
    bool handedOver = false;
};
