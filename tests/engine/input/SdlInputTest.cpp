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
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/input/PointerRecorder.h"

// Last: it brings in Xlib's macros.
#include <SDL_syswm.h>

namespace engine {
namespace {

using ::testing::ElementsAre;

using Recorder = test::PointerRecorder;

// The rest of the event stays zero, so the repeat flag is clear and it reads as a fresh press. SDL
// copies the event into its queue and stamps it with the current tick.
void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

#if defined(SDL_VIDEO_DRIVER_X11)
// A window-system message as SDL hands it on from the X server: an event of `type`
// stamped `serverMs` by the server.
void PushServerMessage(int type, std::uint32_t serverMs) {
    // The event only points at this message, but SDL copies the message when it queues the event,
    // so a local is enough.
    SDL_SysWMmsg message{};
    SDL_VERSION(&message.version);
    message.subsystem = SDL_SYSWM_X11;
    message.msg.x11.event.type = type;
    // Xlib keeps the time in the struct of each event kind, so the stamp has to go into the member
    // that matches the type.
    if (type == MotionNotify)
        message.msg.x11.event.xmotion.time = serverMs;
    else
        message.msg.x11.event.xkey.time = serverMs;
    SDL_Event event{};
    event.type = SDL_SYSWMEVENT;
    event.syswm.msg = &message;
    SDL_PushEvent(&event);
}
#endif

// Runs the whole path: a test pushes events onto SDL's queue, Pump takes them off and hands them
// to the router, and the router calls the recorders, which write to log. Nothing arrives before
// Pump, whose argument is the moment of the frame that event times are set against.
class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() {
        // Lane 1 is centred at (150, 200) and lane 2 at (450, 200), each 200 units wide. Held keys
        // get pointer ids 101 and 102, flicked ones 201 and 202, so the log shows which binding
        // spoke.
        for (int lane = 1; lane <= 2; ++lane) {
            GameObject& key = engine.CreateObject("key" + std::to_string(lane));
            key.AddComponent<Image>();
            RectTransform& rect = RectTransform::Of(key);
            rect.anchorMin = rect.anchorMax = {0, 0};
            rect.sizeDelta = {200, 200};
            rect.SetAnchoredPosition({150.0f + 300 * (lane - 1), 200});
            key.AddComponent<Recorder>(log);
            // As the game binds its lanes: D and F held, E and R flicked.
            const char* held[] = {"D", "F"};
            const char* flicked[] = {"E", "R"};
            router.BindKey(held[lane - 1], key, InputRouter::KeyMotion::Hold, 100 + lane);
            router.BindKey(flicked[lane - 1], key, InputRouter::KeyMotion::Flick, 200 + lane);
        }
        // SDL's queue is shared by the whole process. Emptying it last drops what earlier tests
        // left behind as well as anything queued while the members were being built.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Each of these three is built on the one before, so their order must stay: input refers to
    // router, and router to engine.
    Engine engine;
    InputRouter router{engine};
    SdlInput input{router};
    std::vector<std::string> log;
};

// The two keys overlap in time: R goes down before D comes up. The flick plays out fully on the
// key down, so all its drags come before D's release.
TEST_F(SdlInputTest, LetterKeysHoldAndFlickTheObjectsTheyAreBoundTo) {
    PushKey(SDL_KEYDOWN, SDLK_d);
    PushKey(SDL_KEYDOWN, SDLK_r);
    PushKey(SDL_KEYUP, SDLK_d);
    PushKey(SDL_KEYUP, SDLK_r);
    PushKey(SDL_KEYDOWN, SDLK_j);  // bound to nothing: nothing
    input.Pump(0);
    EXPECT_THAT(log, ElementsAre("Down key1 #101", "Down key2 #202", "BeginDrag key2 #202", "Drag key2 #202",
                                 "Drag key2 #202", "Up key1 #101", "Click key1 #101", "Exit key1 #101",
                                 "Up key2 #202", "EndDrag key2 #202", "Exit key2 #202"));
}

TEST_F(SdlInputTest, EventsKeepTheMomentOfTheirStampOnTheFrameClock) {
    PushKey(SDL_KEYDOWN, SDLK_d);  // stamped now on SDL's tick clock
    // Read after the push, so the event's own stamp is this tick or slightly earlier.
    const Uint32 pushed = SDL_GetTicks();
    input.Pump(50.0);
    const double waited = static_cast<double>(SDL_GetTicks() - pushed) / 1000;
    auto* key = engine.Find("key1")->GetComponent<Recorder>();
    ASSERT_EQ(key->events.size(), 1u);
    EXPECT_LE(key->events[0].time, 50.0);
    // The event can be no older than the wait measured here, plus one millisecond in case the tick
    // turned between the push and the reading of pushed. Stamped at 1000 with pushed at 1001 and
    // the frame at 1004, it lies 4 ms back: 3 waited and 1 of slack.
    EXPECT_GE(key->events[0].time, 50.0 - waited - 0.001);

    router.KeyUp("D", 49.5);  // a caller's own moment travels as it is
    // The last event is the Exit that closes the release, so the given moment reaches the end of
    // the sequence and not just the Up.
    EXPECT_EQ(key->events.back().time, 49.5);
}

#if defined(SDL_VIDEO_DRIVER_X11)
// Mixes both sources of time: the key down has a server message ahead of it in the queue, the key
// up has none. The second must not reuse the stamp of the first.
TEST_F(SdlInputTest, AKeyTakesTheMomentTheXServerStampedIt) {
    PushServerMessage(MotionNotify, 500000);  // read at once: it fixes the server clock's offset
    PushServerMessage(KeyPress, 500000 - 30);
    PushKey(SDL_KEYDOWN, SDLK_d);  // SDL's own stamp: now, when it read the key
    PushKey(SDL_KEYUP, SDLK_d);    // no message of its own: SDL's stamp
    input.Pump(50.0);
    auto* key = engine.Find("key1")->GetComponent<Recorder>();
    ASSERT_GE(key->events.size(), 2u);
    // 30 ms back, less the half millisecond that places a stamp in the middle of its millisecond,
    // gives 0.0295. The 3 ms allowed cover the time between pushing the events and pumping them.
    EXPECT_NEAR(key->events[0].time, 50.0 - 0.0295, 0.003) << "30 ms before the read, mid-millisecond";
    EXPECT_NEAR(key->events[1].time, 50.0, 0.003);
}
#endif

// SDL gives finger positions as fractions of the window, so the canvas point (150, 200) is divided
// by 1080 and 1920. SDL's finger id 77 does not reach the objects: the first finger down becomes
// pointer 0.
TEST_F(SdlInputTest, FingersBecomePointersOnTheElementUnderThem) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 77;
    down.tfinger.x = 150.0f / 1080;
    down.tfinger.y = 1 - 200.0f / 1920;  // SDL measures from the top
    SDL_PushEvent(&down);
    // Copied from the press so that the finger id matches, which ties the release to the same
    // pointer.
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    SDL_PushEvent(&up);
    input.Pump(0);
    EXPECT_THAT(log, ElementsAre("Down key1 #0", "Up key1 #0", "Click key1 #0", "Exit key1 #0"));
}

TEST_F(SdlInputTest, TypedTextGoesToTheFocusedFieldThroughSdlTextInput) {
    GameObject& object = engine.CreateObject("search");
    object.AddComponent<Image>();
    RectTransform& rect = RectTransform::Of(object);
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.sizeDelta = {400, 100};
    // The field covers 600 to 1000 across and 950 to 1050 up, clear of both lane keys, so a press
    // on it cannot add to log.
    rect.SetAnchoredPosition({800, 1000});
    auto& field = object.AddComponent<InputField>();
    std::vector<std::string> submits;
    field.onSubmit.AddListener([&](const std::string& text) { submits.push_back(text); });
    int backs = 0;
    router.backKey.AddListener([&] { ++backs; });

    // Pump brings SDL's text input in line with the router's focus, and nothing is focused yet.
    input.Pump(0);
    EXPECT_FALSE(SDL_IsTextInputActive());
    router.PointerDown(InputRouter::MousePointer, {800, 1000});
    router.PointerUp(InputRouter::MousePointer, {800, 1000});
    input.Pump(0);  // the focus turns SDL text input on
    ASSERT_TRUE(SDL_IsTextInputActive());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The second letter takes two bytes in UTF-8. One backspace must remove both and leave "d",
    // not half a character.
    SDL_strlcpy(text.text.text, "dé", sizeof(text.text.text));
    SDL_PushEvent(&text);
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    // Text comes in only through SDL_TEXTINPUT, so this key down adds no letter either: the field
    // still holds a single "d".
    PushKey(SDL_KEYDOWN, SDLK_d);  // typing, not lane 1
    PushKey(SDL_KEYDOWN, SDLK_RETURN);
    input.Pump(0);
    EXPECT_EQ(field.GetText(), "d");
    EXPECT_THAT(submits, ElementsAre("d"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(router.TextFocus(), nullptr);
    // Return dropped the focus during the last pump. Another pump gives SDL's text input the
    // chance to follow before it is checked.
    input.Pump(0);
    EXPECT_FALSE(SDL_IsTextInputActive());

    router.PointerDown(InputRouter::MousePointer, {800, 1000});
    router.PointerUp(InputRouter::MousePointer, {800, 1000});
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);  // ends the typing, not the screen
    input.Pump(0);
    EXPECT_EQ(router.TextFocus(), nullptr);
    EXPECT_EQ(backs, 0);
}

// Focus, minimising and the app events all feed one background state, and subscribers hear only
// its changes. The first minimise comes while the focus is already lost and adds nothing, so seven
// events give six calls: true, false, true, false, true, false.
TEST_F(SdlInputTest, EscapeFocusAndQuit) {
    int backs = 0;
    std::vector<bool> pauses;
    router.backKey.AddListener([&] { ++backs; });
    router.applicationPause.AddListener([&](bool paused) { pauses.push_back(paused); });
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The queue holds copies, so the same struct can be changed and pushed again.
    SDL_PushEvent(&window);
    window.window.event = SDL_WINDOWEVENT_MINIMIZED;  // already in the background
    SDL_PushEvent(&window);
    window.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&window);
    window.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&window);
    window.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&window);
    SDL_Event app{};
    app.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&app);
    app.type = SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&app);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    input.Pump(0);
    EXPECT_EQ(backs, 1);
    EXPECT_THAT(pauses, ElementsAre(true, false, true, false, true, false));
    EXPECT_TRUE(input.QuitRequested());
}

// The state is set to agree with the type, as in a real button event. The controller id stays
// zero, and no gamepad has to be attached for the event to be queued.
void PushPadButton(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);  // stamped now on SDL's tick clock
}

TEST_F(SdlInputTest, AGamepadButtonPlaysItsKeyAtTheMomentItWasStampedAndBIsTheBackKey) {
    router.BindKey("Pad x", *engine.Find("key1"), InputRouter::KeyMotion::Hold, 301);
    int backs = 0;
    router.backKey.AddListener([&] { ++backs; });
    // Read before the pushes this time, so the stamps are at or after it and waited spans their
    // whole age.
    const Uint32 pushed = SDL_GetTicks();
    PushPadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X);
    // Comes between X's press and release, and must not disturb the hold.
    PushPadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B);  // bound to nothing
    PushPadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_X);
    input.Pump(50.0);
    const double waited = static_cast<double>(SDL_GetTicks() - pushed) / 1000;
    EXPECT_THAT(log, ElementsAre("Down key1 #301", "Up key1 #301", "Click key1 #301", "Exit key1 #301"));
    const auto& events = engine.Find("key1")->GetComponent<Recorder>()->events;
    ASSERT_GE(events.size(), 2u);
    EXPECT_LE(events[0].time, 50.0);
    EXPECT_GE(events[0].time, 50.0 - waited - 0.001);
    EXPECT_EQ(backs, 1);

    router.KeyUp("Pad x", 49.5);  // a caller's own moment travels as it is
    router.KeyDown("Pad x", 49.25);
    // events refers to the recorder's own vector, so it sees what was added since. The last entry
    // is the Down from the line above.
    EXPECT_EQ(events.back().time, 49.25);
}

TEST_F(SdlInputTest, AGamepadPluggedInLaterPlaysAndOnePulledOutLetsGoOfWhatItHeld) {
    router.BindKey("Pad a", *engine.Find("key2"), InputRouter::KeyMotion::Hold, 302);
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // This pump finds the new device and opens it.
    input.Pump(1.0);
    EXPECT_EQ(input.Gamepads(), 1);
    // SDL looks up an instance id among opened joysticks only, so a result here also shows that
    // the pump opened the pad.
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    input.Pump(2.0);
    EXPECT_THAT(log, ElementsAre("Down key2 #302"));
    // The button is still pressed, and no release is ever set for it. The Up, Click and Exit below
    // come from losing the pad, so a pulled plug cannot leave a lane held.
    SDL_JoystickDetachVirtual(index);
    input.Pump(3.0);
    EXPECT_EQ(input.Gamepads(), 0);
    EXPECT_THAT(log, ElementsAre("Down key2 #302", "Up key2 #302", "Click key2 #302", "Exit key2 #302"));
}

}  // namespace
}  // namespace engine
