#pragma once
// The music pack currently opened in the pack layer: its version and its song identifiers.

#include <optional>
#include <string>
#include <vector>

class MuscPackVersion {
public:
    MuscPackVersion() = delete;

    static const std::string& mOpenningMusicPackVersion();
    // The opened pack's song identifiers; none before a pack is opened or for an unknown one.
    static const std::optional<std::vector<std::string>>& mOpennengMusciIDs();

    // Opens pack packID of version versionNumber (its songs as MusicPackManager lists them).
    static void SetOpenneingMusicPackVersion(const std::string& versionNumber, const std::string& packID);
    // Song `index` of the opened pack; none without one or past its end.
    static std::optional<std::string> GetID(int index);
};
