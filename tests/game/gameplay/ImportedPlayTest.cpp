// A song from outside played in the real play scene: its chart goes to the play's session
// as it was read, and the scene shows what the chart says.

#include <cmath>

#include "PlayFixture.h"
#include "TempFolder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Loudness.h"
#include "engine/services/Settings.h"
#include "game/library/ImportedSongs.h"
#include "game/library/SongFolderScan.h"
#include "game/library/SongLibManager.h"
#include "tests/game/library/ImportFixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace importfixtures;

class ImportedPlayTest : public PlayFixture {
protected:
    // The songs folder scanned as at start, the song chosen, the scene opened again for it.
    void OpenImported(const std::string& beatmap) {
        WriteFile(folder / "songs" / "Beat" / "beat.osu", beatmap);
        WriteFile(folder / "songs" / "Beat" / "song.ogg", Music());
        Reopen();
    }
    // The songs folder scanned again, as at the next start, and the song's scene opened.
    void Reopen() {
        ImportedSongs::Load(folder.Path(), {}, engine::Settings());
        ASSERT_EQ(ImportedSongs::All().size(), 1u);
        ImportedSongs::AddTo(SongLibManager::getInstance());
        PlayerLocalData::songID(ImportedSongs::All()[0].id);
        engine.LoadScene(GameScene::Name);
        Step();
        Step();
        while (!Notes().IsReady()) Step();
    }
    ~ImportedPlayTest() override { ImportedSongs::Use({}); }

    engine::GameObject* Body(int lane) {
        engine::GameObject& path = *Notes().pathList[lane - 1];
        for (std::size_t i = 0; i < path.ChildCount(); ++i)
            if (path.Child(i)->Name() == "HoldBody") return path.Child(i);
        return nullptr;
    }

    TempFolder folder;
};

// A fraction of a millisecond is kept as far as the judging; a hold that crosses a change of
// tempo is drawn as long as it lasts in time, whatever the tempo it started under.
TEST_F(ImportedPlayTest, TheSessionJudgesTheChartsOwnTimesAndTheBodyLastsTheHold) {
    std::string beatmap =
        Beatmap("Insane", "64,192,3000.3,1,0,0:0:0:0:\n192,192,3500,128,0,5250.5:0:0:0:0:\n");
    beatmap.replace(beatmap.find("[HitObjects]"), 0, "4000,300,4,1,0,100,1,0\n");
    OpenImported(beatmap);
    Notes().StartMusic();
    while (!Notes().isPlay) Step();

    ASSERT_NE(Notes().Session(), nullptr);
    const auto& notes = Notes().Session()->GetChart().notes;
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].timeMs, 3000.3);
    EXPECT_EQ(notes[1].timeMs, 3500);
    EXPECT_EQ(notes[1].endMs, 5250.5);
    EXPECT_EQ(Notes().musicDelay, 0);
    // The scoreboard scores it by its tab, over its notes, as --replay and the server do.
    EXPECT_EQ(Board().DiffTimes(), play::Scoreboard::DifficultyMultiplier(ImportedSongs::All()[0].tab));
    EXPECT_EQ(Board().NoteCount(), 2);

    auto* info = Find("Canvas", "text_songInfo")->GetComponent<engine::Text>();
    EXPECT_EQ(info->text, "Synth Band  \xC2\xB7  Insane") << "the chart's own difficulty, not its tab";

    RunTo(1.1);  // the hold is out
    engine::GameObject* body = Body(2);
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->transform().localScale.z, 1.7505 * play::LaneRules::BaseLaneSpeed, 1e-3);
}

// The music of a song from outside plays at the shipped songs' loudness: measured on its
// first play, kept in the index, and only looked up from then on.
TEST_F(ImportedPlayTest, TheMusicIsMeasuredOnceAndPlaysAtTheCommonLoudness) {
    OpenImported(Beatmap("Insane", "64,192,3000,1,0\n"));
    const fs::path music = folder / "songs" / "Beat" / "song.ogg";
    const auto measured = engine::MeasureLoudness(engine::AudioClip::Load(music).Samples());
    ASSERT_TRUE(measured);
    EXPECT_NEAR(Notes().musicVolume, engine::GainTo(*measured, ImportedSongs::SongLoudnessLufs), 1e-6);
    const auto rescanned = SongFolderScan::Scan({folder / "songs"}, folder / "songs-index.json");
    ASSERT_TRUE(rescanned[0].loudness);
    EXPECT_EQ(rescanned[0].loudness->lufs, measured->lufs);

    // What the index holds is what the next start plays by: a quiet song is lifted.
    SongFolderScan::RecordLoudness(folder / "songs-index.json", music, {-20, 0.1});
    Reopen();
    EXPECT_NEAR(Notes().musicVolume, std::pow(10.0, 9.0 / 20), 1e-4);
}

// At a practice rate the music is stretched to it before the play can start, and the play
// ends with the stretched music: the song's time on the track is its time over the rate on
// the audio clock.
TEST_F(ImportedPlayTest, AtARateTheMusicIsStretchedAndThePlayEndsWithIt) {
    PlayerLocalData::Rate(0.8);
    OpenImported(Beatmap("Insane", "64,192,3000,1,0,0:0:0:0:\n64,192,12000,1,0,0:0:0:0:\n"));
    const engine::AudioClip original = engine::AudioClip::Load(folder / "songs" / "Beat" / "song.ogg");
    ASSERT_TRUE(Notes().PlayedMusic());
    EXPECT_EQ(Notes().PlayedMusic()->FrameCount(),
              std::llround(static_cast<double>(original.FrameCount()) / 0.8));
    Notes().StartMusic();
    while (!Notes().isPlay) Step();
    ASSERT_LT(Notes().songTime, original.Length()) << "the chart ends before the music";
    while (!Board().IsGameOver()) Step();
    const double played = NoteManager::AudioClockNow() - Notes().Clock().startTime;
    EXPECT_GE(played, Notes().songTime / 0.8 - 1e-6);
    EXPECT_LE(played, Notes().songTime / 0.8 + Frame + 1e-6);
}

}  // namespace
