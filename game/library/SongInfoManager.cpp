/*
 * Holds the song records in one process-wide dictionary keyed by songID. Records come in through
 * Add, either directly or from ParseData, which takes the "songList" array apart and turns each
 * element into a SongInfo with ReadInfo. GetInfo hands out copies, so a later
 * AddSongInfo_Image_url or Add does not reach a record already fetched. Init empties the
 * dictionary and so belongs before the filling. GetToJsonList is a stateless helper that the music
 * packs use too.
 */
#include "game/library/SongInfoManager.h"

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "game/online/JsonText.h"

namespace {

std::unordered_map<std::string, SongInfo>& Dictionary() {
    static std::unordered_map<std::string, SongInfo> mDic_songInfo;
    return mDic_songInfo;
}

// A record mapped by member name: absent members stay empty, numbers read as their digits.
std::optional<SongInfo> ReadInfo(const nlohmann::json& element, std::string& fault) {
    if (!element.is_object()) {
        fault = "a song is an object";
        return std::nullopt;
    }
    // Checks each member, also those SongInfo has no field for: one nested object or array
    // anywhere in the element makes it unreadable.
    for (const auto& [name, value] : element.items()) {
        if (value.is_structured()) {
            fault = "\"" + name + "\" is not text";
            return std::nullopt;
        }
    }
    const auto text = [&](const char* member) { return JsonText::Member(element, member); };
    return SongInfo{text("songID"),     text("songName"),   text("artist"),  text("difficulty"),
                    text("unlockCoin"), text("unlockStar"), text("videoID"), text("imageUrl")};
}

}  // namespace

void SongInfoManager::Init(std::size_t capacity) {
    Dictionary() = {};
    Dictionary().reserve(capacity);
}

void SongInfoManager::Add(SongInfo info) {
    engine::Log("增加歌曲:" + info.songID);
    // The key is a copy of its own, because info is moved into the dictionary in the same call,
    // its songID included.
    std::string key = info.songID;
    Dictionary().insert_or_assign(std::move(key), std::move(info));
}

std::optional<SongInfo> SongInfoManager::GetInfo(std::string_view songID) {
    auto it = Dictionary().find(std::string(songID));
    if (it == Dictionary().end()) return std::nullopt;
    return it->second;
}

bool SongInfoManager::ParseData(std::string_view data) {
    engine::Log("解析本地歌曲数据");
    std::string fault;
    const nlohmann::json document = engine::JsonInput::Parse(data, &fault);
    // The tests go from coarse to fine: contains is asked only of a parsed object.
    if (document.is_discarded() || !document.is_object() || !document.contains("songList")) {
        engine::LogError("songList: not a song text with \"songList\"" + (fault.empty() ? "" : ": " + fault));
        return false;
    }
    const SongList list{document["songList"].dump()};
    const std::optional<nlohmann::json> songs = GetToJsonList(list.songList, &fault);
    if (!songs) {
        if (!fault.empty()) engine::LogError("songList: " + fault);
        // An empty fault means "songList" is the JSON null, which counts as a valid text with no
        // songs.
        return fault.empty();
    }
    for (std::size_t i = 0; i < songs->size(); ++i) {
        std::optional<SongInfo> info = ReadInfo((*songs)[i], fault);
        if (!info) {
            engine::LogError("songList[" + std::to_string(i) + "] " +
                             engine::JsonInput::Shortened((*songs)[i]) + ": " + fault +
                             "; the songs after it are not read");
            return false;
        }
        Add(std::move(*info));
    }
    return true;
}

void SongInfoManager::AddSongInfo_Image_url(std::string_view songID, std::string url) {
    auto it = Dictionary().find(std::string(songID));
    if (it != Dictionary().end()) it->second.imageUrl = std::move(url);
}

std::optional<nlohmann::json> SongInfoManager::GetToJsonList(std::string_view json, std::string* fault) {
    std::string parseFault;
    nlohmann::json value = engine::JsonInput::Parse(json, &parseFault);
    // Cleared before the first return, so a caller can tell the JSON null (no list, empty fault)
    // from a real failure, even when it reuses its fault string.
    if (fault) fault->clear();
    if (value.is_null()) return std::nullopt;
    if (value.is_discarded() || !value.is_array()) {
        if (fault) *fault = value.is_discarded() ? parseFault : "not a JSON array";
        return std::nullopt;
    }
    return value;
}
