// NoteManager's tutorial guide: shortly before each of the tutorial's first notes the
// guide panel shows a picture of the note's type, and a hand over the note's lane shows
// what to do; both go once the hand is done. Chords are not guided, and after the first five
// plain taps neither.

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonAnimation.h"
#include "game/contract/ButtonNames.h"
#include "game/gameplay/NoteManager.h"

namespace {

constexpr engine::Vec2 TutorialStartPanel{600, 150};
constexpr int PlainTapsGuided = 5;

// The picture by its index, at its native size, when both exist.
void ShowPicture(engine::Image* image, const std::vector<std::shared_ptr<engine::Texture>>& pictures,
                 int at) {
    if (!image || at < 0 || at >= static_cast<int>(pictures.size())) return;
    image->SetSprite(pictures[at]);
    image->color.a = 1;
    image->SetNativeSize();
}

}  // namespace

void NoteManager::SetUpTutorial() {
    if (scene && scene->startPanel) engine::RectTransform::Of(*scene->startPanel).SetSize(TutorialStartPanel);
    ShowPicture(scene ? scene->startPicture : nullptr, guideImg, 0);
    tutorFlags.assign(GuidedCandidates, false);
    ClickAddHp(ButtonNames::No);
}

void NoteManager::guideAni() {
    const int candidates = static_cast<int>(tutorFlags.size());
    if (tutorIndex >= candidates || tutorIndex >= static_cast<int>(songTimeList.size())) return;
    const int k = tutorIndex;
    if (GetTrackTime() * 1000 <= songTimeList[k] - GuideLeadMs || tutorFlags[k]) return;
    // The first note and the last candidate are always guided.
    if (k + 1 < candidates && k != 0) {
        const bool chord =
            songTimeList[k] == songTimeList[k - 1] ||
            (k + 1 < static_cast<int>(songTimeList.size()) && songTimeList[k] == songTimeList[k + 1]);
        // The type of the next note whose hand is due, as the guide has always read it.
        const bool lateTap = index < static_cast<int>(noteTypeList.size()) && noteTypeList[index] == 1 &&
                             index >= PlainTapsGuided;
        if (chord || lateTap) {
            tutorFlags[k] = true;
            tutorIndex += 1;
            index += 1;
            return;
        }
    }
    const int picture = ++guidePictures;
    After(HandDelaySeconds, [this, picture] { ShowGuideHand(picture); });
    ShowPicture(scene ? scene->guidePicture : nullptr, guideImg, noteTypeList[k]);
    tutorFlags[k] = true;
    tutorIndex += 1;
}

void NoteManager::ShowGuideHand(int picture) {
    const int j = index;
    index += 1;
    if (!guideObj || j >= static_cast<int>(noteTypeList.size())) return;
    if (!guideObj->ActiveSelf()) guideObj->SetActive(true);
    const auto lane = static_cast<float>(noteTimeList[j]);
    guideObj->transform().localPosition = {lane * 140 - 280, -150, 0};
    auto* hand = guideObj->GetComponent<engine::SkeletonAnimation>();
    if (!hand) {
        engine::LogError("NoteManager: the guide hand has no animation");
        return;
    }
    hand->ClearTracks();
    // Once the hand has shown what to do it goes, and so does the picture unless a later
    // guide has replaced it: neither stays on, stale, after the guided notes.
    engine::Weak<NoteManager> self(this);
    hand->AddAnimation(0, std::to_string(noteTypeList[j]), false, 0)->complete.AddListener([self, picture] {
        if (!self) return;
        if (self->guideObj) self->guideObj->SetActive(false);
        engine::Image* shown = self->scene ? self->scene->guidePicture : nullptr;
        if (shown && self->guidePictures == picture) shown->color.a = 0;
    });
}
