#pragma once
// The title screen's bar for a scan of the songs folders running behind it (the first one
// of a large library): how far it has come, shown only while it runs.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/library/ImportedSongs.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class SongScanBar : public engine::Component {
public:
    engine::GameObject* bar = nullptr;  // shown while the scan runs
    engine::Image* fill = nullptr;      // drawn as far as the scan has come
    engine::Text* label = nullptr;      // "Reading your songs: 120 / 2000"
    std::function<ImportedSongs::ScanProgress()> source = ImportedSongs::Progress;

    void Update() override;
    static std::string Caption(std::size_t done, std::size_t total);
};
