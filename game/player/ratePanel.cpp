/*
 * Turns a slider position into a star count and acts on it. Open copies the template and calls
 * initRatePanel, which picks the parts to show and, unless a rated player is leaving the game,
 * starts the opening animation through resetRate. While isStartAni is set, Update ignores the
 * slider; afterwards it maps the value to a band each frame and lights that many stars. Starnum
 * carries the choice to GotoHttp, and IsRateShow in the player record follows the dialog's life.
 */
#include "game/player/ratePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/common/StoreLink.h"
#include "game/contract/ObjectNames.h"
#include "game/player/PlayerLocalData.h"
#include "game/toolkit/PlatformTool.h"

namespace {

constexpr double SkipDelaySeconds = 2;
constexpr double SkipFadeSeconds = 0.5;
constexpr float ExitStarsDrop = 40;

}  // namespace

ratePanel* ratePanel::Open(const engine::Template& rateLayer, rateType t) {
    engine::GameObject* canvas = engine::Find(ObjectNames::Canvas);
    if (!canvas) {
        engine::LogError("ratePanel: no \"Canvas\" to open the rate dialog on");
        return nullptr;
    }
    auto* dialog = engine::Instantiate(rateLayer, canvas).GetComponent<ratePanel>();
    if (!dialog) {
        engine::LogError("ratePanel: the rate dialog template has no ratePanel");
        return nullptr;
    }
    dialog->initRatePanel(t);
    return dialog;
}

// The two end points belong to bands 0 and 5, so a slider at rest on 0 or 1 always has a band. For
// example, 0.2 gives 1 and 0.5 gives 3. Update does nothing on -1, so the stars last lit stay as
// they are.
int ratePanel::Band(float v) {
    if (v >= 0 && v <= 0.068f) return 0;
    if (v > 0.068f && v <= 0.265f) return 1;
    if (v > 0.265f && v < 0.45f) return 2;
    if (v > 0.45f && v < 0.631f) return 3;
    if (v > 0.631f && v < 0.813f) return 4;
    if (v > 0.813f && v <= 1) return 5;
    return -1;
}

void ratePanel::Awake() {
    _instance = this;
    PlayerLocalData::IsRateShow(true);
}

void ratePanel::OnDestroy() {
    // A later dialog's Awake may have taken over _instance; the earlier one must then leave the
    // flag on.
    if (_instance.Get() != this) return;
    _instance.Reset();
    PlayerLocalData::IsRateShow(false);
}

void ratePanel::initRatePanel(rateType t) {
    type = t;
    if (t == rateType::RATE) return resetRate();
    if (defaultPart) defaultPart->SetActive(false);
    // A rated player gets no stars and no animation here. isStartAni stays true, which keeps
    // Update idle for this dialog.
    if (PlayerLocalData::isPlayerRated() != 0) {
        if (engine::GameObject* stars = StarParent()) stars->SetActive(false);
        if (slider) slider->gameObject().SetActive(false);
        if (morePart) morePart->SetActive(true);
        return;
    }
    if (exitPart) exitPart->SetActive(true);
    if (engine::GameObject* stars = StarParent()) {
        // The shift is relative to the present position, so a second initRatePanel on the same
        // copy would lower the stars by another 40.
        stars->transform().localPosition =
            stars->transform().localPosition + engine::Vec3{0, -ExitStarsDrop, 0};
    }
    resetRate();
}

void ratePanel::resetRate() {
    HideAllStar();
    StartRoutine(aniStart());
    if (type != rateType::RATE || !btn_skip) return;
    engine::GameObject* label = btn_skip->Find("Text");
    auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    // A fade still running on the label would overwrite the zero alpha set next.
    engine::KillTweens(*text);
    text->color = {1, 1, 1, 0};
    // The label can be gone before the two seconds are over, so the callback holds it weakly and
    // checks it.
    engine::Weak<engine::Text> fading(text);
    After(SkipDelaySeconds, [fading] {
        if (fading) engine::FadeAlpha(*fading.Get(), 1, SkipFadeSeconds);
    });
}

// Waits 0.5 s, lights the five stars 0.1 s apart, holds them 0.2 s, then darkens them together.
// The slider can be moved from then on, but Update reads it only 0.5 s later, about 1.7 s after
// the start.
engine::Routine ratePanel::aniStart() {
    if (slider) slider->interactable = false;
    co_await engine::WaitSeconds(0.5);
    for (engine::GameObject* star : ShowStar) {
        co_await engine::WaitSeconds(0.1);
        if (star) star->SetActive(true);
    }
    co_await engine::WaitSeconds(0.2);
    for (auto star = ShowStar.rbegin(); star != ShowStar.rend(); ++star) {
        if (*star) (*star)->SetActive(false);
    }
    if (slider) {
        slider->interactable = true;
        slider->SetValue(0);
    }
    Starnum = 0;
    co_await engine::WaitSeconds(0.5);
    isStartAni = false;
}

void ratePanel::Update() {
    if (isStartAni || !slider) return;
    const int band = Band(slider->Value());
    if (band == 0) {
        HideAllStar();
        // Cleared, so that going back into the band just left lights it again.
        times.fill(0);
    } else if (band > 0) {
        UpdateTimes(band - 1);
        // The count is 1 only on the first frame in a band, so the stars are set once per entry.
        // At 0.3 the band is 2 and times[1] becomes 1, lighting two stars; on the next frame it is
        // 2 and nothing is done.
        if (times[band - 1] == 1) ShowStars(band);
    }
}

void ratePanel::UpdateTimes(int num) {
    for (int i = 0; i < static_cast<int>(times.size()); ++i) times[i] = i == num ? times[i] + 1 : 0;
}

void ratePanel::ShowStars(int n) {
    for (int i = 0; i < static_cast<int>(ShowStar.size()); ++i) {
        if (ShowStar[i]) ShowStar[i]->SetActive(i < n);
    }
    Starnum = n;
}

float ratePanel::returnValue() const {
    return slider ? slider->Value() : 0;
}

engine::GameObject* ratePanel::StarParent() const {
    return ShowStar[0] ? ShowStar[0]->Parent() : nullptr;
}

void ratePanel::GotoHttp() {
    // Stored before the stars are counted, so a choice of three or fewer also marks the player as
    // rated, while the dialog stays open.
    PlayerLocalData::isPlayerRated(1);
    if (Starnum <= 3) return;
    TavrentTools::PlatformTool::Application_link(StoreLink::GamePackageId(), StoreLink::StorePackage);
    Close();
}

void ratePanel::skip() {
    Close();
}

void ratePanel::exitGame() {
    engine::Engine::Current().Quit();
}

void ratePanel::Close() {
    PlayerLocalData::IsRateShow(false);
    gameObject().Destroy();
}
