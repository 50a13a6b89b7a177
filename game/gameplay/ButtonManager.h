#pragma once
// A lane's touch key ("key" + n): its presses, releases and drags of more than 20 px go to
// the play session at their own moments, which judges them (a press hits the lane's oldest
// note when it is at the line, a drag a flick, holding after a hold head ticks every 0.2 s
// until the hold is done). The key drives the lane's effects.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/gameplay/GameSceneObjects.h"
#include "game/play/Scoreboard.h"

namespace play {
class PlaySession;
}

namespace engine {
struct Material;
class GameObject;
}  // namespace engine

class ButtonManager : public engine::Component {
public:
    static constexpr float FlickDistance = 20;  // pixels a drag must exceed
    static constexpr double TickSeconds =
        play::Scoreboard::TickSeconds;  // a held hold ticks this often, play time

    int keyNum = 0;                                        // the key's lane, 1 to 4
    engine::Vec2 orgDragPos;                               // drag origin, screen pixels
    float dragDistance = 0;                                // pixels between the pointer and the origin
    std::shared_ptr<engine::Material> keyMaterialDefault;  // released look
    std::shared_ptr<engine::Material> keyMaterialAwake;    // pressed look
    static int touchCount;                                 // pointers down on all keys together
    std::shared_ptr<const GameSceneObjects> scene;         // what the scene's builder made

    // The key of lane n in the running game scene, as its builder made it; or null.
    static ButtonManager* OfLane(int lane);
    // Hold ticks scored in the running play.
    static int longPressCount();

    bool IsPointDown() const { return isPointerDown; }
    void IsPointDown(bool value) { isPointerDown = value; }
    // The key holds a hit hold: its ticks run until the hold is completed or let go.
    bool IsNoteCheck() const;

    void Awake() override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

private:
    // The session of the running play, or null while the play is not running (a paused or
    // ended play judges nothing).
    play::PlaySession* RunningSession() const;
    // The session's track time at an event's moment, not where the last frame left it.
    double TrackTimeAt(const engine::PointerEvent& event) const;
    // The lane's objects, or null.
    const GameSceneObjects::Lane* Objects() const { return scene ? scene->LaneOf(keyNum) : nullptr; }
    NoteManager* Notes() const { return scene ? scene->notes : nullptr; }
    // The key is let go at the event's moment: a hold it held ends there.
    void LetGo(const engine::PointerEvent& event);
    void SetKeyLook(const std::shared_ptr<engine::Material>& look) const;
    void ShowTapEffect(bool shown) const;
    // Plays the lane's click or hold effect with the two materials.
    void PlayEffect(engine::GameObject* effect, const std::shared_ptr<engine::Material>& outer,
                    const std::shared_ptr<engine::Material>& inner) const;
    void ShowLineEffect(bool shown) const;

    bool isPointerDown = false;
};
