#include "game/library/DataLoadManager.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/services/Http.h"
#include "engine/services/HttpAwait.h"
#include "game/common/NumberText.h"
#include "game/common/StreamingAssets.h"
#include "game/library/ImportedSongs.h"
#include "game/library/SongInfoManager.h"
#include "game/library/SongLibManager.h"
#include "game/player/PlayerLocalData.h"

namespace {

// Songs are read by position, so objects keep their members in document order.
using Json = nlohmann::ordered_json;

// By position: 0 id, 1 name, 2 artist, 3 difficulty, 4 unlock coins, 5 unlock stars, 6 video id, 7
// starting life, 8 cover URL, 9 unlock video. Append and FillCatalogue index by these numbers.
constexpr std::size_t ValuesPerSong = 10;
// Starting life: 0 or less makes a play that cannot be lost, and a miss counts down from it.
constexpr int MinHp = 1;
constexpr int MaxHp = 1000;

// The load appends to the lists, so a second run would list every song twice.
bool loadStarted = false;

// The ten values of a song as text (a string as its characters, a number as its
// digits); none when the element is not a song.
std::optional<std::vector<std::string>> SongValues(const Json& element, std::string& fault) {
    if (!element.is_object() && !element.is_array()) {
        fault = "a song is an object or an array";
        return std::nullopt;
    }
    if (element.size() < ValuesPerSong) {
        fault = "a song holds ten values";
        return std::nullopt;
    }
    std::vector<std::string> values;
    // Iterating an object yields its member values, so an object and an array read alike; member
    // names are not looked at, only their order counts.
    for (const Json& value : element) {
        // Values after the tenth are ignored, so a longer song still loads.
        if (values.size() == ValuesPerSong) break;
        if (value.is_string()) {
            values.push_back(value.get<std::string>());
        } else if (value.is_null()) {
            // A null becomes empty text, which keeps the values after it at their positions.
            values.emplace_back();
        } else if (value.is_primitive()) {
            // dump() writes 120 as "120" and true as "true". Strings are taken by get above
            // because dump() would add quotes.
            values.push_back(value.dump());
        } else {
            fault = "value " + std::to_string(values.size()) + " is not text or a number";
            return std::nullopt;
        }
    }
    return values;
}

std::string OrZero(const std::string& value) {
    return value.empty() ? "0" : value;
}

void Append(const std::vector<std::string>& v, int hp, SongLibManager& catalogue) {
    const std::string& id = v[0];
    catalogue.songIDList.push_back(id);
    catalogue.songNameList.push_back(v[1]);
    catalogue.artistNameList.push_back(v[2]);
    catalogue.difficultyList.push_back(v[3]);
    catalogue.songVideoIDList.push_back(v[6]);
    catalogue.songHpList.push_back(hp);
    catalogue.songCoverUrlList.push_back(v[8]);
    catalogue.unlockCoinList.push_back(OrZero(v[4]));
    // The raw value is tested, because after OrZero an empty one would read "0" and put the song
    // in the star-lock list.
    if (!v[5].empty()) catalogue.starLockSongList.push_back(id);
    catalogue.unlockStarList.push_back(OrZero(v[5]));
    catalogue.UnlockVideoList.push_back(OrZero(v[9]));
    if (PlayerLocalData::getIsFavorite(id) == 1) catalogue.favoriteIDList.push_back(id);
    // The match is exact; a song with another difficulty text is still in the main lists but in
    // none of these three.
    if (v[3] == "easy") {
        catalogue.easyIDList.push_back(id);
    } else if (v[3] == "normal") {
        catalogue.normalIDList.push_back(id);
    } else if (v[3] == "hard") {
        catalogue.hardIDList.push_back(id);
    }
    SongInfoManager::Add({id, v[1], v[2], v[3], OrZero(v[4]), OrZero(v[5]), v[6], v[8]});
}

}  // namespace

void DataLoadManager::Start() {
    if (loadStarted) return;
    loadStarted = true;
    // Set before the routine starts, because LoadCatalogue clears it at its end.
    loading = true;
    StartRoutine(LoadCatalogue());
}

void DataLoadManager::OnDestroy() {
    // Gone before the file arrived: nothing was appended, so a later start may load.
    if (loading) loadStarted = false;
}

engine::Routine DataLoadManager::LoadCatalogue() {
    engine::HttpResponse response = co_await StreamingAssets::Fetch("/SongLib/songLib.json");
    if (response.Ok()) {
        FillCatalogue(response.body, SongLibManager::getInstance());
    } else {
        engine::LogError("songLib: the catalogue could not be read: " + response.error);
    }
    // The songs from outside follow the shipped ones, whatever became of those.
    ImportedSongs::AddTo(SongLibManager::getInstance());
    SongLibManager::getInstance().MarkLoaded();
    loading = false;
}

void DataLoadManager::FillCatalogue(std::string_view json, SongLibManager& catalogue) {
    std::string parseFault;
    Json document = engine::JsonInput::ParseOrdered(json, &parseFault);
    if (document.is_discarded()) {
        engine::LogError("songLib: the catalogue is " + parseFault + "; no song loaded");
        return;
    }
    // A document that is not an object has no members to search, so end() stands for "not found"
    // and both cases share one error.
    auto listIt = document.is_object() ? document.find("songList") : document.end();
    if (listIt == document.end() || !listIt->is_array()) {
        engine::LogError("songLib: not a catalogue with a \"songList\" array; no song loaded");
        return;
    }
    const Json& songList = *listIt;
    SongInfoManager::Init(songList.size());
    for (std::size_t i = 0; i < songList.size(); ++i) {
        const Json& element = songList[i];
        std::string fault;
        std::optional<std::vector<std::string>> values = SongValues(element, fault);
        // The life is parsed only when SongValues succeeded; otherwise fault keeps the reason
        // given there.
        std::optional<int> hp = values ? NumberText::ParseInt((*values)[7]) : std::nullopt;
        if (values && !hp) fault = "the starting life is not a whole number";
        // Lives of 1 and 1000 pass, 0 and 1001 do not; the reset sends them down the same skip
        // path as a malformed song.
        if (hp && (*hp < MinHp || *hp > MaxHp)) {
            fault = "the starting life is outside " + std::to_string(MinHp) + " to " + std::to_string(MaxHp);
            hp.reset();
        }
        if (!hp) {
            engine::LogError("songLib: songList[" + std::to_string(i) + "] " +
                             engine::JsonInput::Shortened(element) + " skipped: " + fault);
            continue;
        }
        Append(*values, *hp, catalogue);
    }
}
