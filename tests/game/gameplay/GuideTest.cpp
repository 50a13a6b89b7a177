// The tutorial's guide: which of its first notes get a picture and a hand, when, and where.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "TempFolder.h"
#include "engine/render/Camera.h"
#include "engine/services/DataFolders.h"
#include "engine/ui/SkeletonAnimation.h"
#include "game/common/EngineCalls.h"
#include "game/common/ResourceFiles.h"

namespace {

// Compared whole, so a hand with the right animation on the wrong lane, or beside the wrong
// picture, fails the test.
struct Hand {
    std::string animation;  // what the hand does
    float x;                // its local x: the lane's
    int picture;            // the guide picture showing then, as its index in guideImg
    bool operator==(const Hand&) const = default;
};

// GoogleTest finds this by its name and argument type, so it must stay in the same namespace as
// Hand; failed comparisons then print readable hands.
void PrintTo(const Hand& hand, std::ostream* out) {
    *out << "{\"" << hand.animation << "\", x " << hand.x << ", picture " << hand.picture << "}";
}

// Lanes count from 1: lanes 1 to 4 give -140, 0, 140 and 280.
float LaneX(int lane) {
    return static_cast<float>(lane) * 140 - 280;
}

class GuideTest : public PlayFixture {
protected:
    GuideTest() : shipped(dataFolder.Path(), FOURBEAT_ASSETS) {}
    // Runs before the members are destroyed, so ResourceFiles lets go of the shipped folders while
    // they still exist.
    ~GuideTest() override { ResourceFiles::UseFolders(nullptr); }

    // Opens the game scene again with the tutorial's chart, the shipped guide pictures and
    // life enough for the notes let pass.
    void OpenTutorial() {
        // The folders, the chart's name and the life are all set before the scene is loaded,
        // because the scene takes them up as it opens.
        ResourceFiles::UseFolders(&shipped);
        PlayerLocalData::chartFileName(std::string(EngineCalls::TutorialChart));
        PlayerLocalData::Hp(100);
        engine.LoadScene(GameScene::Name);
        Step();
        Step();
    }
    engine::GameObject& HandObject() { return *Find("ScaleUI", "animation_guide"); }
    engine::Image& GuidePicture() {
        return *Find("Canvas", "panel_guide/img_guide")->GetComponent<engine::Image>();
    }
    // Compares sprite pointers, not image contents, and gives -1 when the sprite shown is none of
    // the guide's pictures.
    int PictureShown() {
        auto* image = &GuidePicture();
        const auto& pictures = Notes().guideImg;
        for (std::size_t i = 0; i < pictures.size(); ++i)
            if (image->sprite == pictures[i]) return static_cast<int>(i);
        return -1;
    }
    // Runs the play to `seconds` of track time, noting each hand as it is shown and the
    // track time it was shown at.
    std::vector<Hand> Watch(double seconds, std::vector<double>* times = nullptr) {
        std::vector<Hand> hands;
        // Holding the entry keeps its address from being reused, so comparing pointers tells a
        // newly started animation from the one already noted, even when both have the same name.
        std::shared_ptr<engine::TrackEntry> last;
        while (Notes().GetTrackTime() < seconds) {
            Step();
            engine::GameObject& hand = HandObject();
            auto entry = hand.GetComponent<engine::SkeletonAnimation>()->GetCurrent(0);
            // A hand stays up for many frames; it is noted only on the first frame in which it is
            // visible with a new entry.
            if (!hand.ActiveSelf() || !entry || entry == last) continue;
            last = entry;
            hands.push_back({entry->animation, hand.transform().localPosition.x, PictureShown()});
            EXPECT_EQ(hand.transform().localPosition.y, -150);
            if (times) times->push_back(Notes().GetTrackTime());
        }
        return hands;
    }

    // Declared before the folders below, whose construction needs its path.
    TempFolder dataFolder;
    engine::DataFolders shipped;
};

TEST_F(GuideTest, OutsideTheTutorialTheGuideShowsNothing) {
    Play(ChartText(120, 12, {{2000, 1, 1}, {3000, 2, 2}, {4000, 3, 3, 1}}));
    EXPECT_TRUE(Notes().tutorFlags.empty());
    EXPECT_FALSE(Showing("Canvas", "panel_guide"));
    EXPECT_EQ(Watch(6), std::vector<Hand>{});
    EXPECT_FALSE(Showing("Canvas", "panel_guide"));
    EXPECT_FALSE(HandObject().ActiveSelf());
}

TEST_F(GuideTest, TheTutorialHasItsOwnStartPanelAndNoExtraLifeOffer) {
    OpenTutorial();
    EXPECT_FALSE(Showing("Canvas", "LoadingMask/panel_AddHP"));
    engine::GameObject* start = Find("Canvas", "LoadingMask/panel_start");
    EXPECT_TRUE(start->ActiveSelf());
    EXPECT_EQ(engine::RectTransform::Of(*start).Size(), (engine::Vec2{600, 150}));
    auto* picture = Find("Canvas", "LoadingMask/panel_start/img_completed")->GetComponent<engine::Image>();
    // Without this check a missing picture would pass the comparison below as null equal to null.
    ASSERT_NE(Notes().guideImg.at(0), nullptr);
    EXPECT_EQ(picture->sprite, Notes().guideImg[0]);
    EXPECT_EQ(engine::RectTransform::Of(picture->gameObject()).Size(), (engine::Vec2{600, 150}));
    EXPECT_EQ(Notes().tutorFlags, std::vector<bool>(NoteManager::GuidedCandidates, false));
}

// The sixth tap, at 6500, and the one at 9500 get no hand, while the flicks at 7500 and 10500 and
// the type 4 at 8500 still do: ten notes, eight hands.
TEST_F(GuideTest, FirstFiveTapsThenOnlyFlicksAndHoldsAndATypeFourAsAHold) {
    OpenTutorial();
    Play(ChartText(120, 20,
                   {{2000, 1, 1},
                    {3000, 2, 1},
                    {4000, 3, 1},
                    {4500, 4, 1},
                    {5500, 1, 1},
                    {6500, 2, 1},
                    {7500, 3, 2},
                    {8500, 4, 4, 1},
                    {9500, 1, 1},
                    {10500, 2, 2}}));
    EXPECT_TRUE(Showing("Canvas", "panel_guide"));
    std::vector<double> times;
    const std::vector<Hand> expected = {{"1", LaneX(1), 1}, {"1", LaneX(2), 1}, {"1", LaneX(3), 1},
                                        {"1", LaneX(4), 1}, {"1", LaneX(1), 1}, {"2", LaneX(3), 2},
                                        {"3", LaneX(4), 3}, {"2", LaneX(2), 2}};
    EXPECT_EQ(Watch(12, &times), expected);
    // The picture 1.5 s ahead, the hand 0.8 s after it: 0.7 s before the note.
    ASSERT_FALSE(times.empty());
    EXPECT_GE(times[0], 2.0 - 0.7 - 1e-9);
    // For the note at 2.0 s the hand is due at 1.3 s; it is seen only on whole frames, so up to
    // three frames of delay are allowed.
    EXPECT_LT(times[0], 2.0 - 0.7 + 3 * Frame);
    // Index 7 is the note at 8500, written as type 4 in the chart and held as type 3 once loaded.
    EXPECT_EQ(Notes().noteTypeList[7], 3);
}

// Of 26 rows 22 get a hand: one for each chord and one for each of the 20 single flicks between
// them. The two holds after the second chord get none, though holds are guided elsewhere, because
// they come after the last candidate.
TEST_F(GuideTest, ChordsAreSkippedButTheFirstNoteAndTheLastCandidateAreGuided) {
    OpenTutorial();
    std::vector<Row> rows;
    for (int i = 0; i < 26; ++i) {
        float time = 2000.0f + 1000.0f * static_cast<float>(i);
        if (i == 1) time = 2000;            // a chord with the first note
        // Row 22 is already in the list here, so both rows stand at 24000 ms.
        if (i == 23) time = rows[22].time;  // a chord with the last candidate
        // The chord rows are holds and the single ones flicks, so the expected animations tell
        // them apart.
        const bool chordNote = i <= 1 || i == 22 || i == 23 || i >= 24;
        rows.push_back({time, i % 4 + 1, chordNote ? 3 : 2, chordNote ? 0.5f : 0});
    }
    Play(ChartText(120, 40, rows));
    std::vector<Hand> expected;
    // The second note's skip moves the next hand on to it before the first hand's timer runs.
    expected.push_back({"3", LaneX(2), 3});
    for (int i = 2; i <= 21; ++i) expected.push_back({"2", LaneX(i % 4 + 1), 2});
    expected.push_back({"3", LaneX(4), 3});
    // Runs past the last rows, at 26000 and 27000 ms, so a hand wrongly given to them would be
    // caught.
    EXPECT_EQ(Watch(30), expected);
    EXPECT_EQ(Notes().tutorIndex, NoteManager::GuidedCandidates);
    // The flags of the skipped chord notes are set as well: a flag means the candidate has been
    // dealt with, not that it was shown.
    EXPECT_EQ(Notes().tutorFlags, std::vector<bool>(NoteManager::GuidedCandidates, true));
}

TEST_F(GuideTest, ThePanelShowsFromTheMusicToTheSongsEndAndItsPictureAndTheHandUntilTheHandIsDone) {
    OpenTutorial();
    EXPECT_FALSE(Showing("Canvas", "panel_guide"));
    Play(ChartText(120, 11, {{3000, 2, 1}}));
    EXPECT_TRUE(Showing("Canvas", "panel_guide"));
    EXPECT_EQ(GuidePicture().color.a, 0) << "no blank picture before the first guide";
    RunTo(2.5);  // the picture since 1.5 s, the hand's taps from 2.3 s to the note's time
    EXPECT_EQ(GuidePicture().color.a, 1);
    EXPECT_NE(PictureShown(), -1);
    EXPECT_TRUE(HandObject().ActiveSelf());
    RunTo(3.1);
    EXPECT_FALSE(HandObject().ActiveSelf()) << "the hand has shown its tap";
    EXPECT_EQ(GuidePicture().color.a, 0) << "and its picture went with it";
    // These two moments lie just either side of the song's end at 11 s; the panel outlasts its
    // only guide, which was over by 3.1 s.
    RunTo(10.9);
    EXPECT_TRUE(Showing("Canvas", "panel_guide"));
    RunTo(11.1);
    EXPECT_FALSE(Showing("Canvas", "panel_guide"));
}

// The flick's picture comes at 4.0 - 1.5 = 2.5 s, before the tap's hand is done at about 3.0 s, so
// the end of that hand must not clear a picture that is no longer its own.
TEST_F(GuideTest, ALaterPictureStaysWhenTheHandBeforeItIsDone) {
    OpenTutorial();
    Play(ChartText(120, 11, {{3000, 2, 1}, {4000, 3, 2}}));
    RunTo(3.1);  // the tap's hand is done; the flick's picture came at 2.5 s
    EXPECT_EQ(GuidePicture().color.a, 1);
    EXPECT_EQ(PictureShown(), 2);
}

TEST_F(GuideTest, ThePauseLayerCoversTheGuide) {
    OpenTutorial();
    Play(ChartText(120, 11, {{3000, 2, 1}}));
    // Between the hand's start at 2.3 s and the note at 3.0 s, so both picture and hand are up
    // when the pause comes.
    RunTo(2.5);
    Tap("ScaleUI", "pause");
    EXPECT_FALSE(Showing("Canvas", "panel_guide")) << "it lies over the pause layer: it waits hidden";
    const engine::GameObject* layer = Find("ScaleUI", "SettingMask");
    EXPECT_GT(layer->SiblingIndex(), HandObject().SiblingIndex()) << "the layer is drawn over the hand";
    Tap("ScaleUI", "SettingMask/Frame/PausePanel/resume");
    while (!Notes().getIsPlay()) Step();  // the countdown
    EXPECT_TRUE(Showing("Canvas", "panel_guide"));
}

TEST_F(GuideTest, TheFingertipLiesOnItsLane) {
    OpenTutorial();
    Play(ChartText(120, 12, {{2000, 1, 1}, {3000, 2, 1}, {4000, 3, 1}, {5000, 4, 1}}));
    auto* camera = engine::Find("Main Camera")->GetComponent<engine::Camera>();
    for (int lane = 1; lane <= 4; ++lane) {
        RunTo(static_cast<double>(lane) + 0.4);
        const engine::Vec2 tip =
            engine::RectTransform::Of(*HandObject().Find("press")).ScreenFrame().Center();
        const engine::Vec3 laneAt = Notes().pathList[lane - 1]->transform().localPosition;
        const engine::Vec3 near = camera->WorldToScreenPoint({laneAt.x, 0.2f, -32});
        const engine::Vec3 far = camera->WorldToScreenPoint({laneAt.x, 0.2f, 40});
        // How far up the lane the fingertip lies on the screen, 0 at the near point and 1 at the
        // far one. A straight lane stays straight in projection, so the same share of the way in x
        // gives the lane's middle at that height, and the tip may be 12 pixels off it.
        const float along = (tip.y - near.y) / (far.y - near.y);
        EXPECT_NEAR(tip.x, near.x + along * (far.x - near.x), 12) << lane;
    }
}

}  // namespace
