#pragma once
// The player's record: persistent entries over the preferences (read and written at
// every call, nothing cached) and hand-over values that live for the process.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Preferences.h"
#include "game/play/PlayTiming.h"

namespace engine {
class Preferences;
}

class PlayerLocalData {
public:
    PlayerLocalData() = delete;

    // ---- Storage ----
    // The preferences the persistent entries live in; nullptr goes back to the engine's
    // own. With neither, reads give the defaults and writes are logged as lost.
    static void UsePreferences(engine::Preferences* store);
    // The record's changes while it lives are saved together or not at all: the writes of one
    // step (a result, an energy credit with its time, a purchase with what it buys).
    static engine::PreferenceGroup Group();

    // ---- Persistent entries (key = property name) ----
    static int IsAccept();
    static void IsAccept(int value);
    static std::string userID();
    static void userID(std::string_view value);
    static int isFirstPlay();
    static void isFirstPlay(int value);
    static int PlayerCoin();
    static void PlayerCoin(int value);
    static int PlayerStar();
    static void PlayerStar(int value);
    static int PlayerEnergy();
    static void PlayerEnergy(int value);
    // Start of the running energy period as DateTimeText, or empty when none runs.
    static std::string energyTimeCount();
    static void energyTimeCount(std::string_view value);
    static int PlayerShake();  // 1 (vibrate on a miss) unless set
    static void PlayerShake(int value);
    static int PlayerTiming();  // milliseconds added to note spawn times
    static void PlayerTiming(int value);
    static int VisualOffset();  // ms the notes are drawn later than they are judged, -300 to 300
    static void VisualOffset(int value);
    static int HitErrorBar();  // not 0: the hit-error bar shows in play; 0 (unless set): hidden
    static void HitErrorBar(int value);
    static int isPlayerRated();
    static void isPlayerRated(int value);
    static int showRateDay();
    static void showRateDay(int value);

    // ---- Settings of the settings layer. A stored value out of range (an edited or damaged
    // store) is read as the nearest one allowed, with a log line.
    // The notes' speed and spawn lead together: 0.5 to 4.0 in steps of 0.1, 1 unless set.
    static double ScrollSpeed();
    static void ScrollSpeed(double value);
    // The music's rate for practice, pitch kept, from the next play on: 0.75 to 1.5 in steps
    // of 0.05, 1 unless set. A stored value that is not one of those is read as 1 (logged): a
    // damaged store must not turn every play into a practice that earns nothing.
    static constexpr double SlowestRate = 0.75;
    static constexpr double FastestRate = 1.5;
    static constexpr double RateStep = 0.05;
    static double Rate();
    static void Rate(double value);
    // The top of the lanes hidden in a play: 0 to 50 percent in steps of 5, 0 unless set.
    static int LaneCover();
    static void LaneCover(int percent);
    // The music's and the effects' volumes, 0 to 100 percent, 100 unless set; each has its
    // switch, which mutes it (on unless set) and keeps the volume.
    static int MusicVolume();
    static void MusicVolume(int percent);
    static int EffectsVolume();
    static void EffectsVolume(int percent);
    static bool MusicOn();
    static void MusicOn(bool on);
    static bool EffectsOn();
    static void EffectsOn(bool on);
    // The window: full screen (off unless set), and its last size and place on the desktop.
    static bool FullScreen();
    static void FullScreen(bool on);
    struct WindowPlace {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    // None until a window was kept, or when what is kept cannot be a window (logged).
    static std::optional<WindowPlace> SavedWindow();
    static void SavedWindow(const WindowPlace& place);
    // The key bound to a place of the lanes' key table ("hold1"), by its name; empty unless set.
    static std::string LaneKey(std::string_view place);
    static void LaneKey(std::string_view place, std::string_view key);

    // ---- Per-song entries: prefix + song identifier ----
    static int getIsFavorite(std::string_view index);  // index is the song identifier
    static void setIsFavorite(std::string_view index, int value);
    static int getSongIsLock(std::string_view songID);  // 1 means UNLOCKED
    static void setSongIsLock(std::string_view songID, int value);
    static int getSongStar(std::string_view songID);
    static void setSongStar(std::string_view songID, int value);

    // ---- First run ----
    // Gives a new player (isFirstPlay 0) the starting values; a returning player is untouched.
    static void ApplyFirstRunValues();

    // ---- Process-lifetime values ----
    static bool searchFlag();
    static void searchFlag(bool value);
    static const std::optional<std::string>& songID();  // none until a song is chosen
    static void songID(std::string value);
    // The chosen song's identifier, or empty before one is chosen.
    static std::string_view SongId();
    static const std::optional<std::string>& chartFileName();  // "{name}-{difficulty}"
    static void chartFileName(std::string value);
    static const std::optional<std::string>& videoID();
    static void videoID(std::string value);
    static int Hp();  // starting life of the chosen song; 10 before one is chosen
    static void Hp(int value);
    static int songStar();  // stars of the last play
    static void songStar(int value);
    static int PlayerScore();
    static void PlayerScore(int value);
    static int PlayerPerfectCount();
    static void PlayerPerfectCount(int value);
    static int PlayerCoolCount();
    static void PlayerCoolCount(int value);
    static int PlayerMissCount();
    static void PlayerMissCount(int value);
    static int PlayerCombo();
    static void PlayerCombo(int value);
    // Songs unlocked by stars and not yet announced; callers append and clear in place.
    static std::vector<std::string>& ReadyUnlockList();
    // The last play's judgements, for its result screen; the play fills it in place.
    static play::PlayTiming& LastPlayTiming();
    // The rate every play of this run is played at in place of the setting (the command
    // line's); none unless set.
    static const std::optional<double>& RateOfRun();
    static void RateOfRun(double value);
    // The rate of the play set up last: what its end and its result go by; 1 before one.
    static double PlayRate();
    static void PlayRate(double value);
    // Whether the play set up last is a practice: at a rate other than 1 it earns no stars,
    // unlocks nothing and is not uploaded.
    static bool IsPractice() { return PlayRate() != 1; }
    static bool IsRateShow();
    static void IsRateShow(bool value);
};
