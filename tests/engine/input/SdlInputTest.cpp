// SDL events pushed onto SDL's queue (dummy video driver) reach the router as the desktop
// mapping says.

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "engine/input/SdlInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& log) : log(log) {}
    void OnPointerDown(const PointerEvent& e) override { Add("Down", e); }
    void OnPointerUp(const PointerEvent& e) override { Add("Up", e); }
    void OnDrag(const PointerEvent& e) override { Add("Drag", e); }

private:
    void Add(const char* kind, const PointerEvent& e) {
        log.push_back(std::string(kind) + " " + gameObject().Name() + " #" + std::to_string(e.pointerId));
    }
    std::vector<std::string>& log;
};

void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() {
        for (int lane = 1; lane <= 2; ++lane) {
            GameObject& key = engine.CreateObject("key" + std::to_string(lane));
            key.AddComponent<Image>();
            RectTransform& rect = RectTransform::Of(key);
            rect.anchorMin = rect.anchorMax = {0, 0};
            rect.sizeDelta = {200, 200};
            rect.SetAnchoredPosition({150.0f + 300 * (lane - 1), 200});
            key.AddComponent<Recorder>(log);
            router.BindLaneKey(lane, key);
        }
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    Engine engine;
    InputRouter router{engine};
    SdlInput input{router};
    std::vector<std::string> log;
};

TEST_F(SdlInputTest, LetterKeysHoldAndFlickTheLaneKeys) {
    PushKey(SDL_KEYDOWN, SDLK_d);
    PushKey(SDL_KEYDOWN, SDLK_r);
    PushKey(SDL_KEYUP, SDLK_d);
    PushKey(SDL_KEYUP, SDLK_r);
    PushKey(SDL_KEYDOWN, SDLK_j);  // lane 3 has no key bound: nothing
    input.Pump();
    EXPECT_THAT(log, ElementsAre("Down key1 #101", "Down key2 #202", "Drag key2 #202", "Drag key2 #202",
                                 "Up key1 #101", "Up key2 #202"));
}

TEST_F(SdlInputTest, FingersBecomePointersOnTheElementUnderThem) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 77;
    down.tfinger.x = 150.0f / 1080;
    down.tfinger.y = 1 - 200.0f / 1920;  // SDL measures from the top
    SDL_PushEvent(&down);
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    SDL_PushEvent(&up);
    input.Pump();
    EXPECT_THAT(log, ElementsAre("Down key1 #0", "Up key1 #0"));
}

TEST_F(SdlInputTest, EscapeFocusAndQuit) {
    int backs = 0;
    std::vector<bool> pauses;
    router.backKey.AddListener([&] { ++backs; });
    router.applicationPause.AddListener([&](bool paused) { pauses.push_back(paused); });
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&window);
    window.window.event = SDL_WINDOWEVENT_MINIMIZED;  // already in the background
    SDL_PushEvent(&window);
    window.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&window);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    input.Pump();
    EXPECT_EQ(backs, 1);
    EXPECT_THAT(pauses, ElementsAre(true, false));
    EXPECT_TRUE(input.QuitRequested());
}

}  // namespace
}  // namespace engine
