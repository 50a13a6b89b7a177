/*
 * Gives the game static access to two kinds of player state: values in a preferences store, and
 * hand-over values that live in memory until the process ends. Stored values pass through the
 * small read and write helpers, which look up the store on each call; without one, reads give
 * defaults and writes log an error. Several numbers are clamped or checked when read, because the
 * store may hold anything. The in-memory accessors all work on one shared MemoryRecord.
 */
#include "game/player/PlayerLocalData.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/services/Preferences.h"
#include "game/contract/PreferenceKeys.h"

namespace {

// Not owned. It must stay alive while set; passing null to UsePreferences goes back to the
// engine's store.
engine::Preferences* store = nullptr;  // chosen over the engine's own when set

// Looked up on every call and not cached, so a change of engine or store takes effect at once.
// Null when no store is set and no engine is running.
engine::Preferences* Store() {
    if (store) return store;
    return engine::Engine::HasCurrent() ? engine::GetServices().preferences.get() : nullptr;
}

// The hand-over values, at their initial values from first use on.
struct MemoryRecord {
    bool searchFlag = false;
    // None until first set, which tells "not chosen yet" from an empty text. The setters take a
    // plain string, so they cannot make it none again.
    std::optional<std::string> songID;
    std::optional<std::string> chartFileName;
    std::optional<std::string> videoID;
    int hp = 10;
    int songStar = 0;
    int playerScore = 0;
    int playerPerfectCount = 0;
    int playerCoolCount = 0;
    int playerMissCount = 0;
    int playerCombo = 0;
    std::vector<std::string> readyUnlockList;
    play::PlayTiming lastPlayTiming;
    bool isRateShow = false;
    std::optional<double> rateOfRun;
    double playRate = 1;
};

MemoryRecord& Memory() {
    static MemoryRecord record;
    return record;
}

int ReadInt(std::string_view key, int defaultValue = 0) {
    engine::Preferences* preferences = Store();
    return preferences ? preferences->GetInt(key, defaultValue) : defaultValue;
}

// Read back within what the game ever writes, so an edited or damaged store cannot push a
// sum or an offset made of it out of range.
constexpr int TimingLimit = 1000;  // ms either way
constexpr int VisualOffsetLimit = 300;
constexpr int MaxSongStar = 3;
// Two values at this limit add up to 2,000,000,000, still below the 2,147,483,647 that a 32-bit
// int holds.
constexpr int CountLimit = 1'000'000'000;  // coins, stars, energy

// Clamps without logging, unlike ReadSetting. It reads with a default of 0, so the range should
// contain 0, as the ranges passed in this code do.
int ReadClamped(std::string_view key, int low, int high) {
    return std::clamp(ReadInt(key), low, high);
}

// A setting kept as a whole number of steps; out of range it is clamped and said so.
int ReadSetting(std::string_view key, int defaultValue, int low, int high) {
    // The default goes through the same clamp, so it must lie within low to high or a missing
    // value would be changed and warned about.
    const int stored = ReadInt(key, defaultValue);
    const int value = std::clamp(stored, low, high);
    if (value != stored)
        engine::LogWarning("PlayerLocalData: stored " + std::string(key) + " " + std::to_string(stored) +
                           " is outside " + std::to_string(low) + " to " + std::to_string(high) + "; " +
                           std::to_string(value) + " is used");
    return value;
}

// LaneCover rounds down to multiples of this, and MostCover is itself a multiple, so the top
// setting can be reached.
constexpr int CoverStepPercent = 5;
constexpr int MostCover = 50;
constexpr int FullVolume = 100;
constexpr int SmallestWindow = 100;  // pixels either way
constexpr int LargestWindow = 16384;
constexpr int FarthestWindow = 32768;  // a window's corner from the desktop's origin

// Clamping to 0 or 1 means that a stored 7 reads as on and a stored -1 as off, each with a
// warning.
bool ReadSwitch(std::string_view key, bool defaultValue) {
    return ReadSetting(key, defaultValue ? 1 : 0, 0, 1) != 0;
}

// The rate is kept in hundredths.
constexpr int RateHundredths = 100;
// Rounded, not cut: a rate such as 1.15 times 100 can come out just under 115 in binary floating
// point, and a cast would make it 114.
const int SlowestRateKept = static_cast<int>(std::lround(PlayerLocalData::SlowestRate * RateHundredths));
const int FastestRateKept = static_cast<int>(std::lround(PlayerLocalData::FastestRate * RateHundredths));
// Rate divides by this and takes remainders with it, so the step must not round to 0 hundredths.
const int RateStepKept = static_cast<int>(std::lround(PlayerLocalData::RateStep * RateHundredths));

// Scroll speed is kept in tenths: the limits 5 and 40 stand for 0.5 and 4.0.
constexpr int ScrollSpeedTenths = 10;
constexpr int SlowestScroll = 5;
constexpr int FastestScroll = 40;

std::string ReadString(std::string_view key) {
    engine::Preferences* preferences = Store();
    return preferences ? preferences->GetString(key) : std::string();
}

// The write helpers return this call's void result, which ends them before they touch the null
// store.
void ReportNoStore(std::string_view key) {
    engine::LogError("PlayerLocalData: no preferences store, \"" + std::string(key) + "\" not saved");
}

void WriteInt(std::string_view key, int value) {
    engine::Preferences* preferences = Store();
    if (!preferences) return ReportNoStore(key);
    preferences->SetInt(key, value);
}

void WriteString(std::string_view key, std::string_view value) {
    engine::Preferences* preferences = Store();
    if (!preferences) return ReportNoStore(key);
    preferences->SetString(key, value);
}

// Also used to join the lane key prefix with a place, not only for songs.
std::string SongKey(std::string_view prefix, std::string_view songID) {
    return std::string(prefix) + std::string(songID);
}

}  // namespace

void PlayerLocalData::UsePreferences(engine::Preferences* preferences) {
    store = preferences;
}

// The group belongs to the store in use at this moment; a later UsePreferences does not move it.
engine::PreferenceGroup PlayerLocalData::Group() {
    return engine::PreferenceGroup(Store());
}

// As with the other accessors here, the overload without an argument reads and the one with an
// argument writes. A value read without a store is 0.
int PlayerLocalData::IsAccept() {
    return ReadInt(PreferenceKeys::IsAccept);
}
void PlayerLocalData::IsAccept(int value) {
    WriteInt(PreferenceKeys::IsAccept, value);
}
std::string PlayerLocalData::userID() {
    return ReadString(PreferenceKeys::UserId);
}
void PlayerLocalData::userID(std::string_view value) {
    WriteString(PreferenceKeys::UserId, value);
}
int PlayerLocalData::isFirstPlay() {
    return ReadInt(PreferenceKeys::IsFirstPlay);
}
void PlayerLocalData::isFirstPlay(int value) {
    WriteInt(PreferenceKeys::IsFirstPlay, value);
}
int PlayerLocalData::PlayerCoin() {
    // Coins and energy may be read as negative, stars may not. The setters store what they are
    // given; the limits are applied on reading.
    return ReadClamped(PreferenceKeys::PlayerCoin, -CountLimit, CountLimit);
}
void PlayerLocalData::PlayerCoin(int value) {
    WriteInt(PreferenceKeys::PlayerCoin, value);
}
int PlayerLocalData::PlayerStar() {
    return ReadClamped(PreferenceKeys::PlayerStar, 0, CountLimit);
}
void PlayerLocalData::PlayerStar(int value) {
    WriteInt(PreferenceKeys::PlayerStar, value);
}
int PlayerLocalData::PlayerEnergy() {
    return ReadClamped(PreferenceKeys::PlayerEnergy, -CountLimit, CountLimit);
}
void PlayerLocalData::PlayerEnergy(int value) {
    WriteInt(PreferenceKeys::PlayerEnergy, value);
}
std::string PlayerLocalData::energyTimeCount() {
    return ReadString(PreferenceKeys::EnergyTimeCount);
}
void PlayerLocalData::energyTimeCount(std::string_view value) {
    WriteString(PreferenceKeys::EnergyTimeCount, value);
}
int PlayerLocalData::PlayerShake() {
    // Unlike the plain reads around it, this one defaults to 1.
    return ReadInt(PreferenceKeys::PlayerShake, 1);
}
void PlayerLocalData::PlayerShake(int value) {
    WriteInt(PreferenceKeys::PlayerShake, value);
}
int PlayerLocalData::PlayerTiming() {
    // Limited to 1000 ms either way, so an offset built from it stays in range.
    return ReadClamped(PreferenceKeys::PlayerTiming, -TimingLimit, TimingLimit);
}
void PlayerLocalData::PlayerTiming(int value) {
    WriteInt(PreferenceKeys::PlayerTiming, value);
}
int PlayerLocalData::VisualOffset() {
    return ReadClamped(PreferenceKeys::VisualOffset, -VisualOffsetLimit, VisualOffsetLimit);
}
void PlayerLocalData::VisualOffset(int value) {
    WriteInt(PreferenceKeys::VisualOffset, value);
}
int PlayerLocalData::HitErrorBar() {
    return ReadInt(PreferenceKeys::HitErrorBar);
}
void PlayerLocalData::HitErrorBar(int value) {
    WriteInt(PreferenceKeys::HitErrorBar, value);
}
int PlayerLocalData::isPlayerRated() {
    return ReadInt(PreferenceKeys::IsPlayerRated);
}
void PlayerLocalData::isPlayerRated(int value) {
    WriteInt(PreferenceKeys::IsPlayerRated, value);
}
int PlayerLocalData::showRateDay() {
    return ReadInt(PreferenceKeys::ShowRateDay);
}
void PlayerLocalData::showRateDay(int value) {
    WriteInt(PreferenceKeys::ShowRateDay, value);
}

double PlayerLocalData::ScrollSpeed() {
    // Dividing by a double keeps the tenths: a stored 15 gives 1.5, where integer division would
    // give 1. The default of 10 tenths is a speed of 1.
    return ReadSetting(PreferenceKeys::ScrollSpeed, ScrollSpeedTenths, SlowestScroll, FastestScroll) /
           double{ScrollSpeedTenths};
}
void PlayerLocalData::ScrollSpeed(double value) {
    // Rounds to the nearest tenth before clamping: 1.26 becomes 13 and reads back as 1.3, and 9.0
    // becomes 90 and is held to 40.
    const auto tenths = static_cast<int>(std::lround(value * ScrollSpeedTenths));
    WriteInt(PreferenceKeys::ScrollSpeed, std::clamp(tenths, SlowestScroll, FastestScroll));
}

double PlayerLocalData::Rate() {
    const int stored = ReadInt(PreferenceKeys::MusicRate, RateHundredths);
    // A stored value off the step grid is refused, not moved to the nearest step: if the step were
    // 5, 103 would give the rate 1, not 1.05. ReadSetting is not used because it would clamp
    // instead.
    if (stored >= SlowestRateKept && stored <= FastestRateKept && stored % RateStepKept == 0)
        return stored / double{RateHundredths};
    engine::LogWarning("PlayerLocalData: stored " + std::string(PreferenceKeys::MusicRate) + " " +
                       std::to_string(stored) + " is no rate of " + std::to_string(SlowestRateKept) + " to " +
                       std::to_string(FastestRateKept) + " in steps of " + std::to_string(RateStepKept) +
                       "; " + std::to_string(RateHundredths) + " is used");
    return 1;
}
void PlayerLocalData::Rate(double value) {
    // The product is a double, so this rounds to the nearest whole step. With a step of 5, 1.12
    // gives 22.4, then 22 steps, stored as 110.
    const auto steps = std::lround(value * RateHundredths / RateStepKept);
    // Clamping comes after the rounding, so both ends of the range must be whole steps themselves,
    // or the reader would refuse what is stored here.
    WriteInt(PreferenceKeys::MusicRate,
             std::clamp(static_cast<int>(steps) * RateStepKept, SlowestRateKept, FastestRateKept));
}

int PlayerLocalData::LaneCover() {
    // Integer division drops the remainder: 33 / 5 * 5 is 30. It is done on reading too, so a
    // value between steps is lowered without a warning, while one outside 0 to 50 is warned about
    // and clamped.
    return ReadSetting(PreferenceKeys::LaneCover, 0, 0, MostCover) / CoverStepPercent * CoverStepPercent;
}
void PlayerLocalData::LaneCover(int percent) {
    // Clamped first, then rounded down, so -3 gives 0 and 58 gives 50.
    WriteInt(PreferenceKeys::LaneCover,
             std::clamp(percent, 0, MostCover) / CoverStepPercent * CoverStepPercent);
}
int PlayerLocalData::MusicVolume() {
    // Full volume until one is stored, so a new player hears the music.
    return ReadSetting(PreferenceKeys::MusicVolume, FullVolume, 0, FullVolume);
}
void PlayerLocalData::MusicVolume(int percent) {
    WriteInt(PreferenceKeys::MusicVolume, std::clamp(percent, 0, FullVolume));
}
int PlayerLocalData::EffectsVolume() {
    return ReadSetting(PreferenceKeys::EffectsVolume, FullVolume, 0, FullVolume);
}
void PlayerLocalData::EffectsVolume(int percent) {
    WriteInt(PreferenceKeys::EffectsVolume, std::clamp(percent, 0, FullVolume));
}
bool PlayerLocalData::MusicOn() {
    // On until switched off. This is kept apart from the volume, so muting does not lose the
    // chosen level.
    return ReadSwitch(PreferenceKeys::MusicOn, true);
}
void PlayerLocalData::MusicOn(bool on) {
    WriteInt(PreferenceKeys::MusicOn, on ? 1 : 0);
}
bool PlayerLocalData::EffectsOn() {
    return ReadSwitch(PreferenceKeys::EffectsOn, true);
}
void PlayerLocalData::EffectsOn(bool on) {
    WriteInt(PreferenceKeys::EffectsOn, on ? 1 : 0);
}
bool PlayerLocalData::FullScreen() {
    return ReadSwitch(PreferenceKeys::FullScreen, false);
}
void PlayerLocalData::FullScreen(bool on) {
    WriteInt(PreferenceKeys::FullScreen, on ? 1 : 0);
}
std::optional<PlayerLocalData::WindowPlace> PlayerLocalData::SavedWindow() {
    // A missing number reads as 0, which the next test relies on.
    const WindowPlace place{ReadInt(PreferenceKeys::WindowX), ReadInt(PreferenceKeys::WindowY),
                            ReadInt(PreferenceKeys::WindowWidth), ReadInt(PreferenceKeys::WindowHeight)};
    // Both sizes 0 means that no window was saved, so there is no warning. If only one is 0, the
    // place fails the range check below and is logged.
    if (place.width == 0 && place.height == 0) return std::nullopt;
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    // The four numbers are accepted or refused together; clamping one alone would give a window
    // that nobody had placed. Corners may be negative, as on a desktop that extends left of or
    // above its origin.
    if (!within(place.width, SmallestWindow, LargestWindow) ||
        !within(place.height, SmallestWindow, LargestWindow) ||
        !within(place.x, -FarthestWindow, FarthestWindow) ||
        !within(place.y, -FarthestWindow, FarthestWindow)) {
        engine::LogWarning("PlayerLocalData: the stored window " + std::to_string(place.width) + "x" +
                           std::to_string(place.height) + " at " + std::to_string(place.x) + "," +
                           std::to_string(place.y) + " cannot be a window; the default is used");
        return std::nullopt;
    }
    return place;
}
void PlayerLocalData::SavedWindow(const WindowPlace& place) {
    // Named so that it lives to the end of the function and spans all four writes; an unnamed
    // temporary would be gone before the first.
    const engine::PreferenceGroup group = Group();
    WriteInt(PreferenceKeys::WindowX, place.x);
    WriteInt(PreferenceKeys::WindowY, place.y);
    WriteInt(PreferenceKeys::WindowWidth, place.width);
    WriteInt(PreferenceKeys::WindowHeight, place.height);
}

std::string PlayerLocalData::LaneKey(std::string_view place) {
    return ReadString(SongKey(PreferenceKeys::LaneKeyPrefix, place));
}
void PlayerLocalData::LaneKey(std::string_view place, std::string_view key) {
    WriteString(SongKey(PreferenceKeys::LaneKeyPrefix, place), key);
}

int PlayerLocalData::getIsFavorite(std::string_view index) {
    return ReadInt(SongKey(PreferenceKeys::FavoritePrefix, index));
}
void PlayerLocalData::setIsFavorite(std::string_view index, int value) {
    WriteInt(SongKey(PreferenceKeys::FavoritePrefix, index), value);
}
int PlayerLocalData::getSongIsLock(std::string_view songID) {
    return ReadInt(SongKey(PreferenceKeys::UnlockPrefix, songID));
}
void PlayerLocalData::setSongIsLock(std::string_view songID, int value) {
    WriteInt(SongKey(PreferenceKeys::UnlockPrefix, songID), value);
}
int PlayerLocalData::getSongStar(std::string_view songID) {
    // Held to 0 to 3 on reading, while setSongStar stores its value as given.
    return ReadClamped(SongKey(PreferenceKeys::StarPrefix, songID), 0, MaxSongStar);
}
void PlayerLocalData::setSongStar(std::string_view songID, int value) {
    WriteInt(SongKey(PreferenceKeys::StarPrefix, songID), value);
}

void PlayerLocalData::ApplyFirstRunValues() {
    // Despite the name, a value other than 0 means that the first run has been dealt with. Without
    // a store this reads 0, so every call tries the writes below and logs an error for each.
    if (isFirstPlay() != 0) return;
    PlayerTiming(0);
    isFirstPlay(1);
    // The one starting value here that differs from what a missing number reads as.
    PlayerEnergy(5);
    PlayerStar(0);
    PlayerCoin(0);
}

// From here to the end the accessors use memory only: nothing reaches the store, and a new process
// starts from the initial values.
bool PlayerLocalData::searchFlag() {
    return Memory().searchFlag;
}
void PlayerLocalData::searchFlag(bool value) {
    Memory().searchFlag = value;
}
// Returns a reference into the shared record, so a caller that holds it sees later changes. Copy
// it to keep the present value.
const std::optional<std::string>& PlayerLocalData::songID() {
    return Memory().songID;
}
void PlayerLocalData::songID(std::string value) {
    Memory().songID = std::move(value);
}

// Gives an empty view both for no song and for an empty id. The view points into the record's own
// string, so it must not be used after the next songID(value).
std::string_view PlayerLocalData::SongId() {
    const auto& id = songID();
    return id ? std::string_view(*id) : std::string_view();
}
const std::optional<std::string>& PlayerLocalData::chartFileName() {
    return Memory().chartFileName;
}
void PlayerLocalData::chartFileName(std::string value) {
    Memory().chartFileName = std::move(value);
}
const std::optional<std::string>& PlayerLocalData::videoID() {
    return Memory().videoID;
}
void PlayerLocalData::videoID(std::string value) {
    Memory().videoID = std::move(value);
}
// Starts at 10 in a new process and is neither clamped nor checked when set.
int PlayerLocalData::Hp() {
    return Memory().hp;
}
void PlayerLocalData::Hp(int value) {
    Memory().hp = value;
}
int PlayerLocalData::songStar() {
    return Memory().songStar;
}
void PlayerLocalData::songStar(int value) {
    Memory().songStar = value;
}
int PlayerLocalData::PlayerScore() {
    return Memory().playerScore;
}
void PlayerLocalData::PlayerScore(int value) {
    Memory().playerScore = value;
}
int PlayerLocalData::PlayerPerfectCount() {
    return Memory().playerPerfectCount;
}
void PlayerLocalData::PlayerPerfectCount(int value) {
    Memory().playerPerfectCount = value;
}
int PlayerLocalData::PlayerCoolCount() {
    return Memory().playerCoolCount;
}
void PlayerLocalData::PlayerCoolCount(int value) {
    Memory().playerCoolCount = value;
}
int PlayerLocalData::PlayerMissCount() {
    return Memory().playerMissCount;
}
void PlayerLocalData::PlayerMissCount(int value) {
    Memory().playerMissCount = value;
}
int PlayerLocalData::PlayerCombo() {
    return Memory().playerCombo;
}
void PlayerLocalData::PlayerCombo(int value) {
    Memory().playerCombo = value;
}
// Hands out the list itself for callers to change in place; there is no separate setter, and
// nothing here empties it between uses.
std::vector<std::string>& PlayerLocalData::ReadyUnlockList() {
    return Memory().readyUnlockList;
}
// Also the record's own object, so changes made through the reference stay for the next reader.
play::PlayTiming& PlayerLocalData::LastPlayTiming() {
    return Memory().lastPlayTiming;
}
// None until a run's rate is set; from then on it can be replaced through the setter but not
// cleared.
const std::optional<double>& PlayerLocalData::RateOfRun() {
    return Memory().rateOfRun;
}
void PlayerLocalData::RateOfRun(double value) {
    Memory().rateOfRun = value;
}
// Separate from Rate: this one is in memory, starts at 1 and is kept exactly as given, with no
// rounding to steps and no clamping.
double PlayerLocalData::PlayRate() {
    return Memory().playRate;
}
void PlayerLocalData::PlayRate(double value) {
    Memory().playRate = value;
}
bool PlayerLocalData::IsRateShow() {
    return Memory().isRateShow;
}
void PlayerLocalData::IsRateShow(bool value) {
    Memory().isRateShow = value;
}
