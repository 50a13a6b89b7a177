#pragma once
// A lane's hold volume: where a hold body's far end is when a release still completes the
// hold. The play session judges the hold by time; the volume marks a body overlapping it.

#include "engine/core/Component.h"

class HoldChecker : public engine::Component {
public:
    void OnTriggerEnter(engine::GameObject& other) override;
};
