// NoteManager's play: the lanes and their pools, spawning on the play clock, the
// countdown and the music, the session's judgements on the lanes, the progress bar and the
// end of the song.

#include <algorithm>
#include <functional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/platform/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "game/common/EffectAudioManager.h"
#include "game/common/EngineCalls.h"
#include "game/common/ResourceFiles.h"
#include "game/contract/AnalyticsEvents.h"
#include "game/contract/ResourcePrefixes.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HitErrorBar.h"
#include "game/gameplay/Judgement.h"
#include "game/gameplay/LifeShader.h"
#include "game/gameplay/Mover.h"
#include "game/gameplay/NoteManager.h"
#include "game/gameplay/NoteObject.h"
#include "game/library/ImportedSongs.h"
#include "game/library/SongLibManager.h"
#include "game/player/PlayerLocalData.h"
#include "game/toolkit/FileTool.h"

using EngineCalls::SendEvent;

namespace {

constexpr double WatchdogSeconds = 15;

// A song from outside brings its music and picture as files of its own.
std::shared_ptr<const engine::AudioClip> ImportedMusic(const ImportedChartInfo& song) {
    engine::AudioClip clip = engine::AudioClip::Load(song.music);
    if (!clip.IsValid()) return nullptr;  // logged
    return std::make_shared<const engine::AudioClip>(std::move(clip));
}

std::shared_ptr<engine::Texture> ImportedPicture(const ImportedChartInfo& song) {
    if (song.picture.empty()) return nullptr;
    return TavrentTools::FileTool::GetSprite2dFromFile(song.picture.string());
}
constexpr double ArmingSeconds = 10;
const engine::Vec3 SpawnPoint{0, 0.2f, play::LaneRules::SpawnZ};

engine::Audio* AudioOf(engine::Engine& engine) {
    return engine::GetServices(engine).audio.get();
}

}  // namespace

double NoteManager::AudioClockNow() {
    engine::Audio* audio = AudioOf(engine::Engine::Current());
    return audio ? audio->ClockTime() : 0;
}

void NoteManager::SetUpPlay() {
    engine::Engine& engine = gameObject().GetEngine();
    clock.Attach(AudioOf(engine), &engine);
    // The rate is the play's from here on: a change in the pause layer is for the next play. A
    // watched play goes at its replay's and leaves the player's last play as it was.
    if (watching) {
        clock.rate = watching->settings.rate;
    } else {
        clock.rate = PlayerLocalData::RateOfRun().value_or(PlayerLocalData::Rate());
        PlayerLocalData::PlayRate(clock.rate);
    }
    // Notes passed unhit are judged once the frame's motion and trigger volumes are done.
    Own(engine.AddFrameHook(engine::FramePhase::Triggers, [this](const engine::Time&) {
        if (isPlay && session) session->AdvanceTo(GetTrackTime());
    }));
    notePool.clear();
    noteList.clear();
    for (int lane = 0; lane < LaneCount; ++lane) {
        noteList.emplace_back();
        notePool.emplace_back();
    }

    SongLibManager& library = SongLibManager::getInstance();
    int song = library.IndexOf(PlayerLocalData::SongId());
    if (song < 0 || song >= static_cast<int>(library.songNameList.size())) {
        // Nothing to play: the loading panel stays and the watchdog reports the failure.
        engine::LogError("NoteManager: song \"" + std::string(PlayerLocalData::SongId()) +
                         "\" is not in the library");
    } else {
        const std::string& name = library.songNameList[song];
        const ImportedChartInfo* imported = ImportedSongs::Find(PlayerLocalData::SongId());
        if (scene && scene->songCover)
            scene->songCover->SetSprite(imported
                                            ? ImportedPicture(*imported)
                                            : ResourceFiles::Picture(ResourcePrefixes::SongCover + name));
        if (scene && scene->songName) scene->songName->text = name;
        if (scene && scene->songInfo)
            scene->songInfo->text = library.artistNameList[song] + "  \xC2\xB7  " +
                                    (imported ? imported->difficulty : library.difficultyList[song]);
        music = imported ? ImportedMusic(*imported) : ResourceFiles::Sound(ResourcePrefixes::Music + name);
        if (imported && music) musicVolume = ImportedSongs::MusicGain(*imported, *music);
        PrepareMusic();
    }
    if (scene && scene->lifeBar) scene->lifeBar->Fill(PlayerLocalData::Hp());
    if (scene) progressTime = scene->songProgress;
    guideObj = scene && scene->guideHand ? &scene->guideHand->gameObject() : nullptr;
    if (PlayerLocalData::chartFileName().value_or("") == EngineCalls::TutorialChart) SetUpTutorial();

    // The music's stretch to a rate takes what it takes: a headless run's frames may outrun it.
    Every(WatchdogSeconds, [this, objects = scene] {
        if (StretchingMusic()) return;
        if (objects && GameSceneObjects::IsShowing(objects->loadingPanel) && GameManager::instance) {
            GameManager::instance->StartCallBack("failed");
        }
    });
}

bool NoteManager::LoadFailed() const {
    return chartUnreadable || (scene && GameSceneObjects::IsShowing(scene->failedPanel));
}

void NoteManager::StartMusic() {
    SendEvent(AnalyticsEvents::StartLevel, PlayerLocalData::SongId());
    if (scene) {
        GameSceneObjects::Show(scene->startPanel, false);
        GameSceneObjects::Show(scene->loadingMask, false);
    }
    RunCountdown([this] { BeginPlay(); });
}

void NoteManager::ResumeAfterCountdown() {
    RunCountdown([this] { ResumeMusic(); });
}

void NoteManager::RunCountdown(std::function<void()> then) {
    engine::SkeletonAnimation* animation = scene ? scene->countdown : nullptr;
    if (scene) {
        GameSceneObjects::Show(scene->gameoverMask, true);
        GameSceneObjects::Show(animation, true);
    }

    auto ticks = std::make_shared<int>(0);
    for (double at : {0.0, 1.0, 2.0}) {
        After(at, [ticks] {
            *ticks += 1;
            if (EffectAudioManager* effects = EffectAudioManager::Instance()) {
                effects->PlayAudioSource(*ticks < 3 ? "time1" : "time2");
            }
        });
    }
    auto done = [objects = scene, then = std::move(then)] {
        if (objects) {
            GameSceneObjects::Show(objects->countdown, false);
            GameSceneObjects::Show(objects->gameoverMask, false);
        }
        then();
    };
    if (!animation) {
        engine::LogError("NoteManager: no countdown animation; the play goes on at once");
        return done();
    }
    animation->ClearTracks();
    animation->SetAnimation(0, "start", false);
    auto listener = std::make_shared<int>(0);
    engine::Weak<NoteManager> self(this);
    engine::Weak<engine::SkeletonAnimation> source(animation);
    *listener = animation->complete.AddListener([self, source, listener, done](engine::TrackEntry& entry) {
        if (entry.animation != "start") return;
        if (source) source->complete.RemoveListener(*listener);
        if (self) done();
    });
}

void NoteManager::BeginPlay() {
    isPlay = true;
    timeIndex = 0;
    After(ArmingSeconds, [this] { startTag = true; });
    if (scene && PlayerLocalData::chartFileName().value_or("") == EngineCalls::TutorialChart)
        GameSceneObjects::Show(scene->guidePanel, true);
    // A watched play scrolls as the play it shows did.
    lanes = play::LaneRules(
        static_cast<float>(watching ? watching->settings.scrollSpeed : PlayerLocalData::ScrollSpeed()));
    engine::Audio* audio = AudioOf(gameObject().GetEngine());
    // Track seconds last 1 / rate on the audio clock, as the stretched music does.
    clock.startTime = audio ? audio->ClockTime() + LeadInSeconds() / clock.rate : 0;
    if (audio && playedMusic)
        musicSource = audio->PlayScheduled(playedMusic, clock.startTime + musicDelay / clock.rate,
                                           {.volume = musicVolume, .group = engine::AudioGroup::Music});
    BeginSession();
}

double NoteManager::LeadInSeconds() const {
    if (songTimeList.empty()) return 0;
    const double firstSpawnMs = songTimeList.front() +
                                static_cast<float>(PlayerLocalData::PlayerTiming() * clock.rate) -
                                double{lanes.SpawnLeadMs()};
    return std::max(0.0, -firstSpawnMs) / 1000;
}

void NoteManager::BeginSession() {
    if (session) return;
    GameManager* board = GameManager::instance;
    if (!board) {
        engine::LogError("NoteManager: no scoreboard in the scene; nothing is judged");
        return;
    }
    // The song time may have been cut to the music since the chart was read.
    playChart.lengthMs = static_cast<double>(songTime) * 1000;
    // The timing offset is the one the play begins with; a watched play's is its replay's.
    const play::PlaySettings settings{
        .lanes = lanes,
        .timingOffsetMs = watching ? watching->settings.timingOffsetMs : PlayerLocalData::PlayerTiming(),
        .seed = laneSeed,
        .rate = clock.rate};
    if (watching) WatchLife(*board);
    session = std::make_unique<play::PlaySession>(playChart, settings, board->Scoreboard());
    visualOffsetMs = PlayerLocalData::VisualOffset();
    startLife = board->Hp();
    heads.assign(playChart.notes.size(), nullptr);
    bodies.assign(playChart.notes.size(), nullptr);
    play::PlayTiming& timing = PlayerLocalData::LastPlayTiming();
    timing.Begin(*session);
    session->judged.Connect([this, &timing](const play::JudgedNote& judged) {
        timing.Add(*session, judged);
        ShowJudged(judged);
    });
}

void NoteManager::ShowJudged(const play::JudgedNote& judged) {
    const bool hit = judged.grade != play::Grade::Miss;
    const std::size_t note = static_cast<std::size_t>(judged.note);
    if (judged.holdEnd) {
        if (note < bodies.size() && bodies[note]) bodies[note]->Destroy();
    } else if (note < heads.size() && heads[note]) {
        const bool flicked = hit && judged.kind == play::NoteKind::Flick;
        Judgement::TakeOffLane(*this, *heads[note],
                               flicked ? Judgement::FlickParkingPlace() : Judgement::ParkingPlace());
    }
    if (!scene) return;
    if (scene->hitErrorBar) scene->hitErrorBar->Show(judged);
    if (!hit || judged.holdEnd) Judgement::StopHoldEffect(*scene, judged.lane);
    if (!hit) return Judgement::Miss(*scene);
    const int sprite = judged.grade == play::Grade::Cool ? Judgement::CoolSprite : Judgement::PerfectSprite;
    Judgement::HitFeedback(*scene, Judgement::Sprite(*scene, sprite));
}

void NoteManager::PauseMusic() {
    if (engine::Audio* audio = AudioOf(gameObject().GetEngine())) audio->SetPaused(true);
    isPlay = false;
    // The tutorial's guide panel lies over the pause layer: it waits hidden.
    guidePanelPaused = scene && GameSceneObjects::IsShowing(scene->guidePanel);
    if (guidePanelPaused) GameSceneObjects::Show(scene->guidePanel, false);
}

void NoteManager::ResumeMusic() {
    if (engine::Audio* audio = AudioOf(gameObject().GetEngine())) audio->SetPaused(false);
    isPlay = true;
    if (guidePanelPaused && scene) GameSceneObjects::Show(scene->guidePanel, true);
    guidePanelPaused = false;
}

void NoteManager::Update() {
    if (!isPlay) return;
    guideAni();
    checkGameFinish();
    double trackMs = GetTrackTime() * 1000;
    if (timeIndex < static_cast<int>(songTimeList.size())) {
        const int timing = session ? session->Settings().timingOffsetMs : PlayerLocalData::PlayerTiming();
        // Offsets are heard time: on the play clock they last the rate's share.
        float due = songTimeList[timeIndex] - lanes.SpawnLeadMs() +
                    static_cast<float>((timing + visualOffsetMs) * clock.rate);
        if (trackMs >= due) {
            createNote(noteTimeList[timeIndex], timeIndex);
            timeIndex += 1;
        }
    }
    if (progressTime && songTime > 0) {
        progressTime->fillAmount = std::clamp(static_cast<float>(GetTrackTime() / songTime), 0.0f, 1.0f);
    } else if (progressTime) {
        progressTime->fillAmount = GetTrackTime() >= 0 ? 1.0f : 0.0f;
    }
}

void NoteManager::checkGameFinish() {
    if (GetTrackTime() >= songTime && !checkFlag && startTag) {
        if (scene) GameSceneObjects::Show(scene->guidePanel, false);
        checkFlag = true;
        engine::Log("检测成功");
        if (GameManager::instance) GameManager::instance->GameOver(true);
    }
}

void NoteManager::createNote(int path, int noteIdx) {
    if (path < 1 || path > LaneCount || path > static_cast<int>(pathList.size()) || !pathList[path - 1]) {
        engine::LogError("NoteManager: no lane " + std::to_string(path) + " for note " +
                         std::to_string(noteIdx));
        return;
    }
    if (!obj || !holdModel || !holdTailModel) {
        engine::LogError("NoteManager: the note templates are not set");
        return;
    }
    // Judged before it could appear (a backlog of spawns): nothing to show.
    if (session && noteIdx < session->NoteCount() && session->HeadJudged(noteIdx)) return;
    engine::GameObject* lane = pathList[path - 1];
    auto& pool = notePool[path - 1];
    engine::GameObject* head = nullptr;
    // A head parked in this very frame has not had its exit from the judgement volume yet
    // (isTouch still set); reusing it now would turn that exit into a miss.
    auto* oldest = pool.empty() ? nullptr : pool.front()->GetComponent<Mover>();
    if (!oldest || oldest->isTouch) {
        head = &engine::Instantiate(obj, lane, false);
    } else {
        head = pool.front();
        pool.pop_front();
        head->SetParent(lane, true);
        if (auto* mover = head->GetComponent<Mover>()) mover->isCanMove(true);
    }
    if (noteTypeList[noteIdx] == 4) noteTypeList[noteIdx] = 3;
    int type = noteTypeList[noteIdx];
    auto* note = head->GetComponent<NoteObject>();
    if (note) note->NoteType(type);
    noteList[path - 1].push_back(head);

    head->transform().localPosition = SpawnPoint;
    // A reused head jumps from its parking place: no sweep through the judgement volume.
    if (auto* box = head->GetComponent<engine::BoxTrigger>()) box->RestartSweep();
    // The player's timing offset moves the arrival with the spawn, so it shifts the whole
    // note by exactly its value: the note arrives when the session judges it to.
    const bool judged = session && noteIdx < session->NoteCount();
    // The visual offset moves only where the note is drawn, spawn and arrival together.
    float timeOffset = (judged ? session->Arrival(noteIdx)
                               : play::LaneRules::ArrivalSeconds(
                                     songTimeList[noteIdx], PlayerLocalData::PlayerTiming() * clock.rate)) +
                       static_cast<float>(visualOffsetMs * clock.rate) * 0.001f;
    if (judged) heads[noteIdx] = head;
    if (auto* mover = head->GetComponent<Mover>()) {
        mover->clock = &clock;
        mover->lanes = lanes;
        mover->TimeOffset(timeOffset);
        mover->MovedAt(GetTrackTime());
    }
    head->SetName("Note" + std::to_string(noteIdx));
    if (type != 3) return;

    engine::GameObject& body = engine::Instantiate(holdModel, lane, false);
    auto* bodyNote = body.GetComponent<NoteObject>();
    auto* bodyMover = body.GetComponent<Mover>();
    if (bodyNote) bodyNote->noteType = 5;
    // As long as the hold lasts at the speed its target travels, so its far end reaches the
    // line when the hold ends (the template's catch-up speed would make it longer).
    const play::ChartNote& held = playChart.notes[static_cast<std::size_t>(noteIdx)];
    float length = lanes.HoldLength(held.endMs - held.timeMs);
    engine::Vec3 at = head->transform().localPosition;
    body.transform().localScale = {3, 1, length};
    body.transform().localEulerAngles = {0, 180, 0};
    body.transform().localPosition = {at.x, at.y, at.z + length * 0.5f + 0.5f};
    if (judged) bodies[noteIdx] = &body;
    if (bodyMover) {
        bodyMover->clock = &clock;
        bodyMover->lanes = lanes;
        bodyMover->TimeOffset(timeOffset);
        bodyMover->MovedAt(GetTrackTime());
    }

    engine::GameObject& tail = engine::Instantiate(holdTailModel, lane, false);
    tail.transform().localScale = {3, 3, 3};
    tail.transform().localEulerAngles = {0, 180, 0};
    tail.transform().localPosition = {at.x, at.y, at.z + length + 1};
    tail.SetParent(&body, true);
}
