#pragma once
// The note scheduler of one play. This part holds the chart: four parallel lists,
// the tempo and the song length, read from "/Chart/{chartFileName}.json". When the play
// begins it makes the play's session from them: the play core judges every input and
// every passing note, and the scheduler moves the note objects to match.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "game/gameplay/GameSceneObjects.h"
#include "game/gameplay/PlayClock.h"
#include "game/play/LaneRules.h"
#include "game/play/PlaySession.h"
#include "game/play/Replay.h"

namespace engine {
class AudioClip;
class Image;
class Texture;
}  // namespace engine

struct ImportedChartInfo;

class NoteManager : public engine::Component {
public:
    static NoteManager* instance;  // the scheduler of the running game scene

    NoteManager();
    ~NoteManager() override;

    // Becomes instance, sets up the lanes, the song's cover and music, starts reading
    // the chart and the loading watchdog.
    void Start() override;
    // The per-frame loop of a running play: end-of-song check, spawning, progress bar.
    void Update() override;

    float SongBpm() const { return songBpm; }

    // Fills the chart from a chart document and hands DiffTimes and NoteCount to the
    // scoreboard. Malformed rows are left out with a log line; the rest is played, sorted
    // by time. The song time is cut to the music's length when the music is loaded.
    void parseJsonData(std::string_view json);
    // Fills the chart from a song from outside, read again from its file (unreadable when
    // it no longer reads as the chart that was listed), and tells the scoreboard as above.
    void UseImportedChart(const ImportedChartInfo& song);
    // The chart could not be fetched, or reading it stopped before its note list.
    bool ChartUnreadable() const { return chartUnreadable; }
    // The play cannot start: its chart is unreadable, or the failure panel is up (its music
    // is missing).
    bool LoadFailed() const;
    // Lane 0 ("any lane") draws from this seed, the play's; from the system otherwise.
    void SeedLaneRandom(std::uint64_t seed) { laneSeed = seed; }

    // ---- The chart, entry i of each list describing note i ----
    std::vector<float> songTimeList;    // note time, milliseconds from the track start
    std::vector<int> noteTimeList;      // the LANE of each note, 1 to 4
    std::vector<int> noteTypeList;      // 1 tap, 2 flick, 3 and 4 hold, others as tap
    std::vector<float> noteLengthList;  // hold length in beats
    float songTime = 0;                 // play length in seconds on the track clock
    double musicDelay = 0;              // seconds the music starts after the track clock
    float musicVolume = 1;  // the music's gain: a song from outside's brings it to a common loudness

    // ---- The play: lanes, spawning, music ----
    static constexpr int LaneCount = 4;
    // The motion of the play: the player's scroll speed, taken when the play begins.
    const play::LaneRules& Lanes() const { return lanes; }

    // What the scene's builder made: the lanes' effects, the song's texts, life and score.
    std::shared_ptr<const GameSceneObjects> scene;

    engine::Template obj;                                    // the note template (tap, flick, hold head)
    engine::Template holdModel;                              // the hold body template
    engine::Template holdTailModel;                          // the hold tail template
    std::vector<engine::GameObject*> pathList;               // the lane objects, lane n at n - 1
    std::vector<std::vector<engine::GameObject*>> noteList;  // per lane: heads not yet judged, oldest first
    std::vector<std::deque<engine::GameObject*>>
        notePool;                           // per lane: parked heads, first parked first reused
    int timeIndex = 0;                      // index of the next note to spawn
    bool isPlay = false;                    // the per-frame loop works only while true
    bool checkFlag = false;                 // the end of the song has been reported
    bool startTag = false;                  // the end-of-song check is armed (10 s after the music starts)
    engine::Image* progressTime = nullptr;  // the progress bar "videoProgress"

    bool getIsPlay() const { return isPlay; }
    std::vector<std::vector<engine::GameObject*>>& getNoteList() { return noteList; }
    // Spawns chart note noteIdx on lane `path` (1 to 4).
    void createNote(int path, int noteIdx);
    // The start button: countdown, then the music on the audio clock.
    void StartMusic();
    void PauseMusic();
    void ResumeMusic();
    // Resume and continue: the start's countdown runs, then ResumeMusic.
    void ResumeAfterCountdown();
    // The play clock: the track time, handed to the notes and the keys.
    const PlayClock& Clock() const { return clock; }
    // The track time now, seconds.
    double GetTrackTime() const { return clock.Now(); }
    // The track time at a moment of this frame, in real seconds on the frame clock as
    // events carry it (Time::unscaledTime).
    double GetTrackTimeAt(double time) const { return clock.At(time); }
    // The chart the play's session is made from; its notes are the lists' notes.
    const play::Chart& PlayChart() const { return playChart; }
    // The session of the running play, made when the play begins; null before.
    play::PlaySession* Session() const { return session.get(); }
    // The play so far as a replay: its chart, settings and seed, every input the session
    // took, the revives, judged up to now; with the figures it has earned, ended as
    // `completed` says. None before the play begins.
    std::optional<play::Replay> TakeReplay(bool completed) const;
    // A revive gave the play this life back, at the moment it was stopped.
    void RecordRevive(int life);
    // The replay this play is watching, played in the player's place; none in a play of the player's.
    const std::optional<play::Replay>& Watching() const { return watching; }
    void checkGameFinish();
    // The extra-life offer: "yes" adds 10 life for a watched video, "no" goes on without;
    // either leads to the start panel.
    void ClickAddHp(std::string_view type);
    // The revive offer: a watched video brings back the song's starting life and the
    // continue panel.
    void ClickRevive();
    // Gives up the revive offer: the play ends as failed.
    void GiveUpRevive();
    // The continue button after a revive or a return to the app: the play runs again after
    // the countdown.
    void ClickReviveStart();
    // Chart read and music loaded (and stretched to the play's rate): what the scene waits for
    // before it closes the loading panel.
    bool IsReady() const { return chartRead && playedMusic != nullptr; }
    // The play's rate: the music's speed, which the play clock follows.
    double Rate() const { return clock.rate; }
    // The music as it plays, at the play's rate; empty until it is ready.
    const std::shared_ptr<const engine::AudioClip>& PlayedMusic() const { return playedMusic; }
    // The audio clock, seconds (0 without audio).
    static double AudioClockNow();

    // ---- The tutorial's guide (NoteManagerGuide.cpp); idle for every other chart ----
    static constexpr int GuidedCandidates = 24;      // only the tutorial's first notes can be guided
    static constexpr double GuideLeadMs = 1500;      // the guide picture changes this long before a note
    static constexpr double HandDelaySeconds = 0.8;  // then the hand shows after this long

    std::vector<bool> tutorFlags;  // per candidate note: considered (guided or skipped)
    int tutorIndex = 0;            // the next note to consider for a guide
    int index = 0;                 // the next note whose hand animation is shown
    std::vector<std::shared_ptr<engine::Texture>> guideImg;  // by note type; 0: the start panel's
    engine::GameObject* guideObj = nullptr;                  // the tutorial's hand, from the builder

    // The guide step of every frame of the play.
    void guideAni();

private:
    play::LaneRules lanes;

    // Fetches the chart of PlayerLocalData::chartFileName by URL, then parses it.
    engine::Routine getSongJson();

    // The scene-start steps of the play besides the chart.
    void SetUpPlay();
    // The tutorial's own start panel, its guide candidates, and no extra-life offer.
    void SetUpTutorial();
    // Shows the hand over the lane of note `index`, doing what that note asks; `picture`
    // counts the guide picture shown with it (guidePictures).
    void ShowGuideHand(int picture);
    // Leaves the extra-life offer for the start panel.
    static void CloseAddHpOffer(const GameSceneObjects* objects);
    // The 3-2-1 before the play runs: the countdown animation with its sounds, over the
    // play screen, then `then`.
    void RunCountdown(std::function<void()> then);
    // End of the start's countdown: the play runs and the music is scheduled.
    void BeginPlay();
    // How long the track waits after the countdown so that the first note, spawned its
    // lead before its time, still arrives on it (a slow scroll speed has a long lead).
    double LeadInSeconds() const;
    // The play's session from the chart read, scoring on the scene's scoreboard.
    void BeginSession();
    // A watched play's life: its replay's, and its revives at once when it runs out.
    void WatchLife(GameManager& board);
    // The music as it is played: as it is at 1x, otherwise stretched to the rate off the main
    // thread (playedMusic stays empty meanwhile); the browser, without threads, stretches it at once.
    void PrepareMusic();
    bool StretchingMusic() const { return music && !playedMusic && !stretchFailed; }
    // A judgement of the session: the note's objects leave the lane, with the feedback.
    void ShowJudged(const play::JudgedNote& judged);

    float songBpm = 132;
    std::uint64_t laneSeed;
    int guidePictures = 0;          // guide pictures shown so far
    bool guidePanelPaused = false;  // the guide panel was hidden for the pause
    PlayClock clock;
    play::Chart playChart;  // what the session judges: the lists' notes, at the same track times
    std::unique_ptr<play::PlaySession> session;
    int visualOffsetMs = 0;                          // the notes are drawn this much later than judged
    int startLife = 0;                               // the life the session began with
    std::vector<play::ReplayRevive> revives;         // the play's revives so far
    std::optional<play::Replay> watching;            // see Watching()
    std::vector<engine::GameObject*> heads;          // per chart note: its head once spawned
    std::vector<engine::GameObject*> bodies;         // per chart note: a hold's body once spawned
    bool chartRead = false;                          // the chart's fetch finished and its document was parsed
    bool chartUnreadable = false;                    // see ChartUnreadable()
    std::shared_ptr<const engine::AudioClip> music;  // the song's music, as the chart is timed
    std::shared_ptr<const engine::AudioClip> playedMusic;  // what plays: the music at the play's rate
    engine::AudioSourceId musicSource = 0;
    bool stretchFailed = false;
#ifndef __EMSCRIPTEN__
    std::jthread stretching;  // stretches the music to the rate; joined before the rest goes
#endif
};
