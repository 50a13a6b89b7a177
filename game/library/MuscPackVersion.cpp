/*
 * Keeps one process-wide record of the opened pack, which SetOpenneingMusicPackVersion overwrites
 * and the getters and GetID read.
 */
#include "game/library/MuscPackVersion.h"

#include "engine/core/Log.h"
#include "game/library/MusicPackManager.h"

namespace {

struct Opened {
    std::string version;
    std::optional<std::vector<std::string>> ids;
};

Opened& Current() {
    static Opened opened;
    return opened;
}

}  // namespace

const std::string& MuscPackVersion::mOpenningMusicPackVersion() {
    return Current().version;
}

const std::optional<std::vector<std::string>>& MuscPackVersion::mOpennengMusciIDs() {
    return Current().ids;
}

void MuscPackVersion::SetOpenneingMusicPackVersion(const std::string& versionNumber,
                                                   const std::string& packID) {
    engine::Log(versionNumber + ":" + packID);
    Current().version = versionNumber;
    // An unknown pack leaves no ids while the version text is already the new one, so the ids tell
    // whether a pack is open.
    Current().ids = MusicPackManager::GetSondIDList(versionNumber, packID);
    if (Current().ids)
        for (const std::string& id : *Current().ids) engine::Log(id);
}

std::optional<std::string> MuscPackVersion::GetID(int index) {
    const auto& ids = Current().ids;
    // With three ids, 0 to 2 are valid; -1 and 3 give none.
    if (!ids || index < 0 || index >= static_cast<int>(ids->size())) return std::nullopt;
    return (*ids)[index];
}
