/*
 * Keeps one process-wide table of key names, a row per role and a column per lane, and binds those
 * keys to pointers through the router. Load lays the stored keys over the defaults; Assign and
 * ResetToDefaults edit the table and pass through Store, which writes the changed places, renames
 * the router's bindings and raises the change count. Bind, BindTaps and the press methods read the
 * table at the moment of the call, so Load has to run before Bind for the player's own keys to be
 * bound.
 */
#include "game/gameplay/LaneKeys.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputRouter.h"
#include "game/gameplay/NoteManager.h"
#include "game/player/PlayerLocalData.h"

namespace {

constexpr int Lanes = NoteManager::LaneCount;
constexpr int Places = LaneKeys::RoleCount * Lanes;
using Table = std::array<std::string, Places>;

// The order is the index: four lanes for each role, roles in the order of LaneKeys::Role. Moving
// an entry gives its key to another lane or role.
constexpr std::array<std::string_view, Places> Defaults{
    "D",
    "F",
    "J",
    "K",  // hold
    "E",
    "R",
    "U",
    "I",  // flick
    "Pad dpleft",
    "Pad dpdown",
    "Pad x",
    "Pad a",  // gamepad hold
    "Pad lefttrigger",
    "Pad leftshoulder",
    "Pad rightshoulder",
    "Pad righttrigger",  // gamepad flick
};
// The record's name of each place, after "LaneKey_".
constexpr std::array<std::string_view, LaneKeys::RoleCount> RoleNames{"hold", "flick", "padHold", "padFlick"};
constexpr std::size_t LongestKeyName = 40;

Table DefaultTable() {
    Table table;
    std::copy(Defaults.begin(), Defaults.end(), table.begin());
    return table;
}

Table& Current() {
    // Built on the first call, so the defaults can be read even before Load has run.
    static Table table = DefaultTable();
    return table;
}

int& ChangeCount() {
    static int changes = 0;
    return changes;
}

bool IsLane(int lane) {
    return lane >= 1 && lane <= Lanes;
}

// Flick on lane 3 is 1 * 4 + 3 - 1 = 6, the default "U". The lane is not checked here, so callers
// test IsLane first.
int PlaceOf(LaneKeys::Role role, int lane) {
    return static_cast<int>(role) * Lanes + lane - 1;
}

std::string RecordName(int place) {
    // Undoes PlaceOf: place 6 gives row 1 and column 2, so "flick3". Stored keys are found by this
    // name, so changing RoleNames loses them.
    return std::string(RoleNames[place / Lanes]) + std::to_string(place % Lanes + 1);
}

// Each place's pointer: held keys 101 to 104, flicked 201 to 204, then the gamepad's 301 and 401 on.
int PointerOf(int place) {
    return engine::InputRouter::FirstKeyPointer + 100 * (place / Lanes) + place % Lanes + 1;
}

bool Usable(std::string_view key) {
    // The cast keeps the bytes of non-ASCII key names, negative where char is signed, from being
    // taken for control characters. The length limit counts bytes.
    return !key.empty() && key.size() <= LongestKeyName && key != "Escape" &&
           std::all_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) >= ' '; });
}

// Moves the router's bindings of the old table's keys to the new table's, all at once.
void Follow(const Table& before, engine::InputRouter* bound) {
    if (!bound) return;
    std::map<std::string, std::string, std::less<>> renamed;
    // Collected into one map because a swap renames both ways, D to F and F to D; done one after
    // the other, the two keys would end up under one name.
    for (int place = 0; place < Places; ++place)
        if (before[place] != Current()[place]) renamed[before[place]] = Current()[place];
    bound->RenameKeys(renamed);
}

void Store(const Table& before, engine::InputRouter* bound) {
    {
        const engine::PreferenceGroup group = PlayerLocalData::Group();
        for (int place = 0; place < Places; ++place)
            if (before[place] != Current()[place])
                PlayerLocalData::LaneKey(RecordName(place), Current()[place]);
    }
    Follow(before, bound);
    // Goes up even when no place changed, which costs the labels one needless rewrite.
    ChangeCount() += 1;
}

}  // namespace

std::string_view LaneKeys::Key(Role role, int lane) {
    // The view points into the live table, so copy it if it must outlast a change of that entry.
    return IsLane(lane) ? std::string_view(Current()[PlaceOf(role, lane)]) : std::string_view{};
}

std::string_view LaneKeys::DefaultKey(Role role, int lane) {
    return IsLane(lane) ? Defaults[PlaceOf(role, lane)] : std::string_view{};
}

void LaneKeys::Load() {
    Table table = DefaultTable();
    for (int place = 0; place < Places; ++place) {
        const std::string stored = PlayerLocalData::LaneKey(RecordName(place));
        if (stored.empty()) continue;
        if (Usable(stored))
            table[place] = stored;
        else
            engine::LogWarning("LaneKeys: the stored key of " + RecordName(place) + " is unusable; " +
                               std::string(Defaults[place]) + " is used");
    }
    // Checked after the merge, since a stored key can also clash with a default: "F" stored for
    // hold lane 1 alone meets lane 2's default F, and the whole table falls back. The record
    // itself is left as it was.
    for (int place = 0; place < Places; ++place) {
        if (std::count(table.begin(), table.end(), table[place]) > 1) {
            engine::LogWarning("LaneKeys: the stored keys bind \"" + table[place] +
                               "\" twice; the default keys are used");
            table = DefaultTable();
            break;
        }
    }
    Current() = table;
    ChangeCount() += 1;
}

void LaneKeys::Assign(Role role, int lane, std::string_view key, engine::InputRouter* bound) {
    if (!IsLane(lane) || !Usable(key)) {
        engine::LogError("LaneKeys: cannot bind \"" + std::string(key) + "\" to lane " +
                         std::to_string(lane));
        return;
    }
    const Table before = Current();
    Table& table = Current();
    const int place = PlaceOf(role, lane);
    const auto other = std::find(table.begin(), table.end(), key);
    // The old key is handed over before it is overwritten. Giving F to hold lane 1 first puts D on
    // lane 2, then F on lane 1. A key already in this place finds itself, and nothing changes.
    if (other != table.end()) *other = table[place];
    table[place] = std::string(key);
    Store(before, bound);
}

void LaneKeys::ResetToDefaults(engine::InputRouter* bound) {
    const Table before = Current();
    Current() = DefaultTable();
    Store(before, bound);
}

int LaneKeys::Changes() {
    return ChangeCount();
}

void LaneKeys::Bind(int lane, engine::GameObject& key) {
    if (!IsLane(lane)) {
        engine::LogError("BindLaneKey: lane " + std::to_string(lane) + " is not 1 to 4");
        return;
    }
    using Motion = engine::InputRouter::KeyMotion;
    for (int role = 0; role < RoleCount; ++role) {
        const int place = PlaceOf(static_cast<Role>(role), lane);
        const bool flick = role == static_cast<int>(Role::Flick) || role == static_cast<int>(Role::PadFlick);
        // Each place has its own pointer, so a lane's four keys can be down together without
        // sharing one.
        router.BindKey(Current()[place], key, flick ? Motion::Flick : Motion::Hold, PointerOf(place));
    }
}

void LaneKeys::BindTaps(engine::GameObject& target) {
    using Motion = engine::InputRouter::KeyMotion;
    // Loaded first because the bindings below take the key names as they are now. Flick keys get
    // the Hold motion here, as a tap needs no drag, and the gamepad rows are not bound.
    Load();
    for (int lane = 1; lane <= NoteManager::LaneCount; ++lane) {
        router.BindKey(std::string(HoldKey(lane)), target, Motion::Hold,
                       PointerOf(PlaceOf(Role::Hold, lane)));
        router.BindKey(std::string(FlickKey(lane)), target, Motion::Hold,
                       PointerOf(PlaceOf(Role::Flick, lane)));
    }
}

void LaneKeys::Press(int lane, When time) {
    // Sent under the key's current name, so it reaches whatever the router has bound to that name;
    // other lanes are ignored without a log line.
    if (IsLane(lane)) router.KeyDown(HoldKey(lane), time);
}

void LaneKeys::Release(int lane, When time) {
    if (IsLane(lane)) router.KeyUp(HoldKey(lane), time);
}

void LaneKeys::Flick(int lane, When time) {
    if (IsLane(lane)) router.KeyDown(FlickKey(lane), time);
}

void LaneKeys::ReleaseFlick(int lane, When time) {
    if (IsLane(lane)) router.KeyUp(FlickKey(lane), time);
}

std::string LaneKeys::Caption(std::string_view key) {
    static const std::map<std::string_view, std::string_view> PadNames{
        {"dpleft", "Left"},
        {"dpright", "Right"},
        {"dpup", "Up"},
        {"dpdown", "Down"},
        {"leftshoulder", "LB"},
        {"rightshoulder", "RB"},
        {"lefttrigger", "LT"},
        {"righttrigger", "RT"},
        {"leftstick", "LS"},
        {"rightstick", "RS"},
        {"a", "A"},
        {"b", "B"},
        {"x", "X"},
        {"y", "Y"},
        {"back", "Back"},
        {"start", "Start"},
    };
    constexpr std::string_view Pad = "Pad ";
    if (!key.starts_with(Pad)) return std::string(key);
    const auto found = PadNames.find(key.substr(Pad.size()));
    // "Pad dpleft" becomes "Pad Left"; a button not listed keeps its own name after "Pad ".
    return "Pad " + std::string(found == PadNames.end() ? key.substr(Pad.size()) : found->second);
}
