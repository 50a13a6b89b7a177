#pragma once
// Plays the running chart through the lanes' keys (LaneKeys), as a player would:
// it answers the extra-life offer and presses start, presses each tap and hold head at the
// very moment its centre reaches the judgement volume's centre (an event stamped between
// the last frame and this one, however many came on a lane meanwhile), flicks flicks, and keeps a hold down
// until its body is completed. Told to miss, it presses no lane and lets the revive offer run out. Run it
// once per frame before the frame's input is used (an input-phase hook).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Weak.h"
#include "game/play/PlayRecord.h"

namespace engine {
class GameObject;
class InputRouter;
}  // namespace engine
class ButtonManager;
class GameManager;

class AutoPlayer {
public:
    explicit AutoPlayer(engine::InputRouter& input, bool missEveryNote = false)
        : input(input), missEveryNote(missEveryNote) {}

    // One frame's decisions. It also keeps the play's figures, which outlive the game scene.
    void Tick();
    // The play's figures as one JSON line: score, perfect, cool, miss, maxCombo, stars
    // (0 for a failed play), holdTicks, the mean and standard deviation of the presses'
    // signed errors (ms) and each error, and from the record the star total and the songs
    // this play unlocked. Given where the frame clock's 0 lies on the steady clock, also the
    // steady second at which the track's time 0 was heard.
    std::string FiguresJson(std::optional<double> frameClockOrigin = {}) const;
    // Frame-clock seconds (Time::unscaledTime) at which the track's time 0 was heard, once
    // the play has begun.
    std::optional<double> TrackZero() const { return trackZero; }

private:
    enum class Key { Up, Tapped, Flicked, Holding };
    void PlayLane(int lane, double now, double trackNow);
    // Lets go of a tap or a flick at `at` (now when empty); a hold stays down.
    void LetGo(int lane, Key& key, std::optional<double> at);
    // The lane's key, found once per scene.
    ButtonManager* Button(int lane);

    struct Figures {
        play::PlayRecord record;      // the scoreboard's figures, its stars as they stand
        std::vector<float> errorsMs;  // each judged press's signed error
        bool ended = false;           // the play has ended: its stars are the record's
    };

    static Figures Read(const GameManager& board);

    engine::InputRouter& input;
    bool missEveryNote;
    std::array<Key, 4> keys{Key::Up, Key::Up, Key::Up, Key::Up};
    std::array<engine::Weak<ButtonManager>, 4> buttons;
    Figures figures;  // the scoreboard's, as the last frame left them
    // What the figures were last read at: the scoreboard, its counts, score and errors, the end.
    std::array<std::uintptr_t, 8> figuresAt{};
    std::optional<double> trackZero;  // frame-clock seconds at which track time 0 was heard

    // Copies the scoreboard's figures while it exists, when they have changed.
    void KeepFigures();
};
