#include "game/library/SongInfoManager.h"

#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"

namespace {

std::unordered_map<std::string, SongInfo>& Dictionary() {
    static std::unordered_map<std::string, SongInfo> mDic_songInfo;
    return mDic_songInfo;
}

}  // namespace

void SongInfoManager::Init(std::size_t capacity) {
    Dictionary() = {};
    Dictionary().reserve(capacity);
}

void SongInfoManager::Add(SongInfo info) {
    engine::Log("增加歌曲:" + info.songID);
    std::string key = info.songID;
    Dictionary().insert_or_assign(std::move(key), std::move(info));
}

std::optional<SongInfo> SongInfoManager::GetInfo(std::string_view songID) {
    auto it = Dictionary().find(std::string(songID));
    if (it == Dictionary().end()) return std::nullopt;
    return it->second;
}
