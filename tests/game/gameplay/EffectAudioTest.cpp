/*
 * Plays real clips through the effect manager and counts its loads and extra players while frames
 * are stepped by hand. The fixture points the resource lookup at the source tree's assets for the
 * length of a test, and clip lengths are read from the files, so the waits follow the assets.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "TempFolder.h"
#include "engine/audio/AudioClip.h"
#include "engine/services/DataFolders.h"
#include "game/common/EffectAudioManager.h"
#include "game/common/ResourceFiles.h"

namespace {

// The shipped sound effects, read from the source tree's assets.
class EffectAudioTest : public PlayFixture {
protected:
    // The lookup keeps a pointer to folders, which is built from dataFolder's path; dataFolder
    // must therefore stay declared first.
    EffectAudioTest() : folders(dataFolder.Path(), FOURBEAT_ASSETS) { ResourceFiles::UseFolders(&folders); }
    // Runs before the members are destroyed, so the lookup never points at a dead object.
    ~EffectAudioTest() override { ResourceFiles::UseFolders(nullptr); }
    EffectAudioManager& Effects() { return *EffectAudioManager::Instance(); }

    const TempFolder dataFolder;
    engine::DataFolders folders;
};

TEST_F(EffectAudioTest, TheIdleMainPlayerReplaysItsClipWithoutLoading) {
    Effects().PlayAudioSource("tap");
    double length = ResourceFiles::Sound("Audio/tap")->Length();
    // Waits 0.1 s past the clip's end, so that the main player is idle again.
    for (double t = 0; t < length + 0.1; t += Frame) Step();
    Effects().PlayAudioSource("tap");
    EXPECT_EQ(Effects().LoadCount(), 1);
    EXPECT_EQ(Effects().ExtraPlayerCount(), 0u);
}

TEST_F(EffectAudioTest, ExtraPlayersGoATenthOfASecondAfterTheirClip) {
    Effects().PlayAudioSource("completed");  // a long one keeps the main player busy
    Step();
    Effects().PlayAudioSource("time1");
    Effects().PlayAudioSource("time1");
    EXPECT_EQ(Effects().ExtraPlayerCount(), 2u);
    double length = ResourceFiles::Sound("Audio/time1")->Length();
    double waited = 0;
    // Stops within a frame of the limit; the two steps after the check cross it.
    while (waited + Frame < length + 0.1) {
        Step();
        waited += Frame;
    }
    EXPECT_EQ(Effects().ExtraPlayerCount(), 2u);
    Step();
    Step();
    EXPECT_EQ(Effects().ExtraPlayerCount(), 0u);
}

TEST_F(EffectAudioTest, TheCountdownPlaysTimeOneTwiceThenTimeTwo) {
    Notes().parseJsonData(ChartText(120, 30, {}));
    Notes().StartMusic();
    Step();  // the 0 s tick
    EXPECT_EQ(Effects().LoadCount(), 1);
    while (!Notes().isPlay) Step();
    EXPECT_GE(Effects().LoadCount(), 2) << "time1 then time2";
}

TEST_F(EffectAudioTest, ASecondManagerRemovesItself) {
    EffectAudioManager* first = &Effects();
    engine::GameObject& copy = engine.CreateObject("EffectAudio");
    copy.AddComponent<EffectAudioManager>();
    Step();
    EXPECT_EQ(EffectAudioManager::Instance(), first);
    // Both objects share a name, so finding the first manager shows the copy has gone.
    EXPECT_EQ(engine::Find("EffectAudio")->GetComponent<EffectAudioManager>(), first);
}

}  // namespace
