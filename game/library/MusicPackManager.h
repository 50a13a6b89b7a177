#pragma once
// The music packs: numbered versions (releases) of named packs of catalogue songs, read
// from the shipped text resource "interface"; and the pack information the server holds.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Settings;
}

// One pack of a version; every member as text.
struct PackListItem {
    std::string packID;
    std::string packName;
    std::string songCount;
    std::string contentID;  // the song identifiers, comma-separated, possibly in double quotes
    std::string coverURL;   // the pack's picture among the shipped resources ("PackCover/x")
};

struct VersionInfo {
    std::string version;
    std::vector<PackListItem> mlist;  // in resource order
};

class MusicPackManager {
public:
    MusicPackManager() = delete;

    // ---- Settings ("MusicPackInfoUrl": where RequestInfoFormServer asks; empty asks nowhere)
    static void UseSettings(const engine::Settings& settings);

    static bool IsRequestSuccessful();
    // Loads the versions of the resource and appends them; a second call appends them again.
    static void Init();
    // The loading step of Init: nothing (warned) while IsRequestSuccessful is false.
    static void GetMusicPackInfo();
    // The versions of an "interface" text, up to the first it cannot read (logged).
    static std::vector<std::shared_ptr<VersionInfo>> ReadVersions(std::string_view text);
    // A new list of the loaded versions, in order.
    static std::vector<std::shared_ptr<const VersionInfo>> GetVersionList();
    // The song identifiers of a pack (the last match), quotes removed, split at every comma
    // with empty pieces kept; none when no loaded version holds that pack.
    static std::optional<std::vector<std::string>> GetSondIDList(const std::string& versionNumber,
                                                                 const std::string& packID);
    // Asks the game server for the pack information; the answer is only logged.
    static void RequestInfoFormServer();
};
