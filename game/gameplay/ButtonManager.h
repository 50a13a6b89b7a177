#pragma once
// A lane's touch key ("key" + n): a press hits the lane's oldest note when it is at the
// line, a drag of more than 20 px hits a flick, and holding after a hold head scores a
// tick every 0.2 s until the hold body has passed. It also drives the lane's effects.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
struct Material;
class GameObject;
}  // namespace engine

class ButtonManager : public engine::Component {
public:
    static constexpr float FlickDistance = 20;  // pixels a drag must exceed
    static constexpr double TickSeconds = 0.2;  // a hold tick comes after more than this

    int keyNum = 0;                                        // the key's lane, 1 to 4
    engine::Vec2 orgDragPos;                               // drag origin, screen pixels
    float dragDistance = 0;                                // pixels between the pointer and the origin
    double orgTime = 0;                                    // game time of the last hold tick, unrounded
    std::shared_ptr<engine::Material> keyMaterialDefault;  // released look
    std::shared_ptr<engine::Material> keyMaterialAwake;    // pressed look
    static int touchCount;                                 // pointers down on all keys together
    static int longPressCount;                             // hold ticks scored since the scene started

    // The key of lane n ("key" + n) in the open scene, or null.
    static ButtonManager* OfLane(int lane);

    bool IsPointDown() const { return isPointerDown; }
    void IsPointDown(bool value) { isPointerDown = value; }
    bool IsNoteCheck() const { return isNoteCheck; }
    void IsNoteCheck(bool value) { isNoteCheck = value; }

    // One hold tick: +50 score.
    void OnLongPress();

    void Awake() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

private:
    engine::GameObject* Lane() const;
    // The lane's oldest note still on it, or null.
    engine::GameObject* FirstNote() const;
    // The lane's oldest note at a track time: notes that had left the judgement volume by
    // then are judged first, as their exit would have judged them. `z` gets its place.
    engine::GameObject* FirstNoteAt(double trackTime, const engine::GameObject* volume, float& z) const;
    // The note a press or drag at its moment meets: the lane's first note then, with its place,
    // the track time and the judgement volume. Null while the play is not running.
    struct NoteAtKey {
        engine::GameObject* note = nullptr;
        engine::GameObject* volume = nullptr;
        double trackTime = 0;
        float z = 0;
    };
    NoteAtKey NoteAt(const engine::PointerEvent& event) const;
    // Whether the note, at z, overlaps the volume; records the press's signed error when it does.
    static bool AtLine(engine::GameObject& note, float z, double trackTime, const engine::GameObject* volume);
    // The lane's judgement volume "collider" + n.
    engine::GameObject* Volume() const;
    // A release while holding, at its moment: a hold body of the lane that had left the hold
    // volume by then was held through, as the volume's exit would have found.
    void SettleHoldAt(double time) const;
    void SetKeyLook(const std::shared_ptr<engine::Material>& look) const;
    void ShowTapEffect(bool shown) const;
    void StopHoldEffect() const;
    // Plays "clickEffect" (or "holdEffect") of the lane with the two materials.
    void PlayEffect(const char* effect, const std::shared_ptr<engine::Material>& outer,
                    const std::shared_ptr<engine::Material>& inner) const;

    bool isPointerDown = false;
    bool isNoteCheck = false;
};
