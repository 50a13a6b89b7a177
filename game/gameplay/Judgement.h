#pragma once
// What the scene shows of a judgement the play session made: the hit feedback, taking a
// judged head off its lane, the miss; and the tap rule in the lane's geometry.

#include <memory>

struct GameSceneObjects;
class NoteManager;
namespace engine {
class GameObject;
class Texture;
struct Vec3;
}  // namespace engine

class Judgement {
public:
    Judgement() = delete;

    // Parking places at the far end of the lane.
    static engine::Vec3 ParkingPlace();       // (0, 0.2, 40): judged heads
    static engine::Vec3 FlickParkingPlace();  // (0, 0.2, 38): flicks hit by a drag

    // The tap rule: perfect when a note centre at local z lies within a third of the
    // volume's depth from the volume's centre (bounds included), both in the lane's coordinates.
    static bool IsPerfect(float z, const engine::GameObject& volume);
    // The sprite on "image", the combo text and the score text, with their fades.
    static void HitFeedback(const GameSceneObjects& scene, const std::shared_ptr<engine::Texture>& sprite);
    // Out of the lane's list, into its pool, stopped, then moved to `parking`.
    static void TakeOffLane(NoteManager& notes, engine::GameObject& note, engine::Vec3 parking);
    // The miss shown: sprite, combo fade, vibration, red flash, life bar and text.
    static void Miss(const GameSceneObjects& scene);
    // Stops the lane's hold effect.
    static void StopHoldEffect(const GameSceneObjects& scene, int lane);
    // The lane (1 to 4) whose object holds the note; 0 when none does.
    static int LaneOf(const NoteManager& notes, const engine::GameObject& note);
    // The sprites of the judgement image "image".
    static std::shared_ptr<engine::Texture> Sprite(const GameSceneObjects& scene, int which);
    enum { PerfectSprite, CoolSprite, MissSprite };
};
