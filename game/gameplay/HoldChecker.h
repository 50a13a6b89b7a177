#pragma once
// A lane's hold volume: a hold body that leaves it while the lane's key holds the hold
// is marked as held through.

#include "engine/core/Component.h"

class HoldChecker : public engine::Component {
public:
    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;
};
