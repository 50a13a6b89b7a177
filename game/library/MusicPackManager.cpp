/*
 * Reads the pack list into shared version objects held in one static state, and answers look-ups
 * from them. Init raises the request flag before it loads, because the loading step refuses to run
 * while that flag is down. Reading goes from the whole text to its "data" array, then version by
 * version and pack by pack, with one fault string passed down for the failing step to fill. The
 * server request changes the flag alone, so its answer leaves the loaded versions as they were,
 * and it needs UseSettings first for its address.
 */
#include "game/library/MusicPackManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/services/Settings.h"
#include "game/common/ResourceFiles.h"
#include "game/contract/ResourcePrefixes.h"
#include "game/contract/SettingKeys.h"
#include "game/library/SongInfoManager.h"
#include "game/online/JsonText.h"
#include "game/online/ServerRequest.h"

namespace {

// Keeps a long server answer from filling the log.
constexpr std::size_t LoggedAnswerLimit = 4096;

struct State {
    // False until Init, so a GetMusicPackInfo called earlier warns and loads nothing.
    bool isRequestSuccessful = false;
    // Pointers to const: callers of GetVersionList share these objects and cannot alter them.
    std::vector<std::shared_ptr<const VersionInfo>> mVersionList;
    std::string infoUrl;
};

State& Current() {
    static State state;
    return state;
}

// The nested array `member` of object, read as GetToJsonList reads it.
std::optional<nlohmann::json> ArrayMember(const nlohmann::json& object, const char* member,
                                          std::string& fault) {
    // The check comes before object[member], since reading a missing key of a const json value is
    // undefined.
    if (!object.is_object() || !object.contains(member)) {
        fault = std::string("no \"") + member + "\"";
        return std::nullopt;
    }
    // The member is turned back into text because GetToJsonList takes text, not a json value.
    std::optional<nlohmann::json> list = SongInfoManager::GetToJsonList(object[member].dump(), &fault);
    if (!list && fault.empty()) return nlohmann::json::array();  // null: none
    if (!list) fault = std::string("\"") + member + "\" is " + fault;
    return list;
}

// Arrays and objects are refused here with a fault; a missing member passes this check and is left
// to JsonText::Member.
std::optional<std::string> TextMember(const nlohmann::json& object, const char* member, std::string& fault) {
    const auto found = object.find(member);
    if (found != object.end() && found->is_structured()) {
        fault = std::string("\"") + member + "\" is not text";
        return std::nullopt;
    }
    return JsonText::Member(object, member);
}

std::optional<PackListItem> ReadPack(const nlohmann::json& pack, std::string& fault) {
    if (!pack.is_object()) {
        fault = "a pack is an object";
        return std::nullopt;
    }
    PackListItem item;
    // Pairs each member name with the field it fills. The first unreadable one ends the pack, and
    // the half-filled item is dropped.
    for (auto [member, field] :
         {std::pair{"packID", &item.packID}, std::pair{"packName", &item.packName},
          std::pair{"songCount", &item.songCount}, std::pair{"contentID", &item.contentID},
          std::pair{"coverURL", &item.coverURL}}) {
        std::optional<std::string> text = TextMember(pack, member, fault);
        if (!text) return std::nullopt;
        *field = std::move(*text);
    }
    return item;
}

// All or nothing: one unreadable pack gives up the whole version, so a version is never listed
// with packs missing.
std::shared_ptr<VersionInfo> ReadVersion(const nlohmann::json& element, std::string& fault) {
    if (!element.is_object()) {
        fault = "a version is an object";
        return nullptr;
    }
    auto version = std::make_shared<VersionInfo>();
    std::optional<std::string> number = TextMember(element, "version", fault);
    // Packs are read only once the number is there, so the fault names the first failure, and the
    // one test below covers both values.
    std::optional<nlohmann::json> packs = number ? ArrayMember(element, "packList", fault) : std::nullopt;
    if (!packs) return nullptr;
    version->version = std::move(*number);
    for (const nlohmann::json& pack : *packs) {
        std::optional<PackListItem> item = ReadPack(pack, fault);
        if (!item) return nullptr;
        version->mlist.push_back(std::move(*item));
    }
    return version;
}

}  // namespace

void MusicPackManager::UseSettings(const engine::Settings& settings) {
    Current().infoUrl = settings.GetString(SettingKeys::MusicPackInfoUrl, "");
}

bool MusicPackManager::IsRequestSuccessful() {
    return Current().isRequestSuccessful;
}

void MusicPackManager::Init() {
    engine::Log("初始化MusicPackManager");
    Current().isRequestSuccessful = true;
    GetMusicPackInfo();
}

void MusicPackManager::GetMusicPackInfo() {
    if (!Current().isRequestSuccessful) {
        engine::LogWarning("资源加载失败");
        return;
    }
    std::optional<std::string> text = ResourceFiles::Text(ResourcePrefixes::PackList);
    if (!text) {
        engine::LogError("music packs: the resource \"interface\" is missing; no pack loaded");
        return;
    }
    // Each load makes new versions, so a second one lists every version again.
    for (auto& version : ReadVersions(*text)) {
        // Logged before the move, which leaves version null.
        engine::Log("增加版本信息:" + version->version);
        Current().mVersionList.push_back(std::move(version));
    }
}

std::vector<std::shared_ptr<VersionInfo>> MusicPackManager::ReadVersions(std::string_view text) {
    std::vector<std::shared_ptr<VersionInfo>> versions;
    std::string fault;
    const nlohmann::json document = engine::JsonInput::Parse(text, &fault);
    std::optional<nlohmann::json> data =
        document.is_discarded() ? std::nullopt : ArrayMember(document, "data", fault);
    if (!data) {
        engine::LogError("music packs: \"interface\" is no pack list (" + fault + "); no pack loaded");
        return versions;
    }
    // Stops at the first unreadable version but keeps those before it: with three entries and a
    // bad data[1], only data[0] is returned.
    for (std::size_t i = 0; i < data->size(); ++i) {
        std::shared_ptr<VersionInfo> version = ReadVersion((*data)[i], fault);
        if (!version) {
            engine::LogError("music packs: data[" + std::to_string(i) + "] " +
                             engine::JsonInput::Shortened((*data)[i]) + ": " + fault +
                             "; the versions after it are not read");
            break;
        }
        versions.push_back(std::move(version));
    }
    return versions;
}

std::vector<std::shared_ptr<const VersionInfo>> MusicPackManager::GetVersionList() {
    return Current().mVersionList;
}

std::optional<std::vector<std::string>> MusicPackManager::GetSondIDList(const std::string& versionNumber,
                                                                        const std::string& packID) {
    // Points into the loaded list, which nothing changes during this call. The search does not
    // stop at a match, so after a second Init the pack loaded last is the one used.
    const PackListItem* found = nullptr;
    for (const auto& version : Current().mVersionList) {
        if (version->version != versionNumber) continue;
        for (const PackListItem& pack : version->mlist)
            if (pack.packID == packID) found = &pack;
    }
    if (!found) return std::nullopt;
    engine::Log(found->contentID);
    std::string content = found->contentID;
    content.erase(std::remove(content.begin(), content.end(), '"'), content.end());
    // Starts with one empty piece so that back() is valid from the first character. "12,,13" gives
    // "12", "" and "13"; an empty text gives one empty identifier.
    std::vector<std::string> ids{""};
    for (char c : content) {
        if (c == ',')
            ids.emplace_back();
        else
            ids.back() += c;
    }
    return ids;
}

void MusicPackManager::RequestInfoFormServer() {
    if (Current().infoUrl.empty()) {
        engine::Log("music packs: no \"MusicPackInfoUrl\" set; the server is not asked");
        return;
    }
    // The callback holds no pointers and reaches the state through Current(). A failed request
    // lowers the flag, and GetMusicPackInfo then loads nothing until Init or a later success
    // raises it.
    ServerManager::ServerRequest::PullData(Current().infoUrl, [](bool success, const std::string& text) {
        Current().isRequestSuccessful = success;
        if (success) engine::Log("请求曲包信息:" + engine::JsonInput::CutText(text, LoggedAnswerLimit));
    });
}
