#pragma once
// One play of the real "GameScene" under manual clocks: a null audio output advanced by
// the frames, fake analytics and device, and the chart handed in as text. Frames are
// 1/60 s unless a test says otherwise.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "engine/platform/MediaLayer.h"
#include "engine/platform/Services.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/ButtonManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LaneKeys.h"
#include "game/gameplay/LifeShader.h"
#include "game/gameplay/Mover.h"
#include "game/gameplay/NoteManager.h"
#include "game/gameplay/NoteObject.h"
#include "game/player/PlayerLocalData.h"
#include "game/scenes/GameScene.h"

class RecordingAnalytics : public engine::Analytics {
public:
    void Start(std::string_view, std::string_view) override {}
    void SetLogEnabled(bool) override {}
    void BeginPage(std::string_view) override {}
    void Event(std::string_view name, std::string_view value) override {
        events.emplace_back(std::string(name), std::string(value));
    }
    int Count(std::string_view name) const {
        int count = 0;
        for (auto& event : events) count += event.first == name;
        return count;
    }
    std::vector<std::pair<std::string, std::string>> events;
};

class CountingDevice : public engine::Device {
public:
    std::string UniqueId() override { return "test-device"; }
    bool IsNetworkReachable() const override { return false; }
    void Vibrate() override { vibrations += 1; }
    void OpenUrl(std::string_view) override {}
    int vibrations = 0;
};

// A chart row: time (ms), lane, type, hold length (beats).
struct Row {
    float time;
    int lane;
    int type;
    float beats = 0;
};

inline std::string ChartText(int bpm, float seconds, const std::vector<Row>& rows,
                             const std::string& difficulty = "hard") {
    std::string list;
    for (const Row& row : rows) {
        if (!list.empty()) list += ",";
        list += "[" + std::to_string(row.time) + "," + std::to_string(row.lane) + "," +
                std::to_string(row.type) + "," + std::to_string(row.beats) + "]";
    }
    return "{\"song\":{\"bpm\":" + std::to_string(bpm) + ",\"time\":" + std::to_string(seconds) +
           ",\"difficulty\":\"" + difficulty + "\",\"noteList\":[" + list + "]}}";
}

class PlayFixture : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60;
    static constexpr int TapPointer = 7;

    PlayFixture() : input(engine), media(engine, nullptr, nullptr) {
        engine::GetServices(engine) = MakeServices(analytics, device);
        PlayerLocalData::songID("test01");
        PlayerLocalData::chartFileName("Test Song-hard");
        PlayerLocalData::Hp(10);
        GameScene::Register(engine);
        engine.LoadScene(GameScene::Name);
        Step();  // the scene is built at the end of this frame
        Step();  // its components start
    }

    static engine::Services MakeServices(RecordingAnalytics*& analytics, CountingDevice*& device) {
        engine::Services services;
        services.preferences = std::make_unique<engine::MemoryPreferences>();
        auto events = std::make_unique<RecordingAnalytics>();
        analytics = events.get();
        services.analytics = std::move(events);
        auto vibration = std::make_unique<CountingDevice>();
        device = vibration.get();
        services.device = std::move(vibration);
        services.audio = std::make_unique<engine::Audio>(engine::Audio::Output::Null);
        return services;
    }

    void Step(double seconds = Frame) { engine.Step(seconds); }
    NoteManager& Notes() { return *NoteManager::instance; }
    GameManager& Board() { return *GameManager::instance; }

    // Reads the chart, presses start and runs the countdown: the music is then on.
    void Play(const std::string& chart) {
        Notes().parseJsonData(chart);
        Notes().StartMusic();
        while (!Notes().isPlay) Step();
    }
    // Runs frames until the track time reaches `seconds` (this frame's value).
    void RunTo(double seconds) {
        while (Notes().GetTrackTime() < seconds) Step();
    }
    // The lane's oldest note still on it.
    engine::GameObject* First(int lane) {
        auto& list = Notes().getNoteList()[lane - 1];
        return list.empty() ? nullptr : list.front();
    }
    float Z(engine::GameObject* note) { return note->transform().localPosition.z; }
    engine::GameObject* Find(const std::string& root, const std::string& path) {
        engine::GameObject* base = engine::Find(root);
        return base ? base->Find(path) : nullptr;
    }
    bool Showing(const std::string& root, const std::string& path) {
        engine::GameObject* object = Find(root, path);
        return object && object->ActiveInHierarchy();
    }
    // Taps the UI object at `path` below `root` at its centre, as a finger does; whatever
    // lies on top there gets the press.
    void Tap(const std::string& root, const std::string& path) {
        engine::GameObject* object = Find(root, path);
        ASSERT_NE(object, nullptr) << path;
        engine::Vec2 centre = engine::RectTransform::Of(*object).ScreenFrame().Center();
        input.PointerDown(TapPointer, centre);
        input.PointerUp(TapPointer, centre);
    }
    // Runs until the note's centre has reached the volume's centre, then presses in
    // the next frame, as a player pressing exactly on time does.
    void PressOnTime(int lane) {
        while (!First(lane)) Step();
        engine::GameObject* note = First(lane);
        const float laneSpeed = note->GetComponent<Mover>()->lanes.LaneSpeed();
        while (Z(note) - GameScene::JudgeCentreZ > laneSpeed * Frame / 2) Step();
        LaneKeys(input).Press(lane);
        Step();
    }

    RecordingAnalytics* analytics = nullptr;
    CountingDevice* device = nullptr;
    engine::Engine engine;
    engine::InputRouter input;
    engine::MediaLayer media;  // animations and particles, nothing drawn
};
