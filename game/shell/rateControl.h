#pragma once
// On the rate dialog's slider: when a touch ends, the stars of the slider's band show at
// once, and a touch that moved the slider or changed the stars acts on the rating.

#include "engine/core/Component.h"

class ratePanel;

class rateControl : public engine::Component {
public:
    ratePanel* panel = nullptr;  // the dialog the slider belongs to (set by the template)
    int starNum = 0;             // stars shown when the touch began
    float currentValue = -1;     // slider value when the touch began; -1 before the first

    // Listens to the slider on this object.
    void Start() override;
    void OnDestroy() override;

    void OnTouchBegin();
    void OnTouchEnd();

private:
    int beginListener = 0;
    int endListener = 0;
};
