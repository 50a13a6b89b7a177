/*
 * Polls the scan's progress on each update and mirrors it in the bar, its fill and its label.
 */
#include "game/shell/SongScanBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SongScanBar::Update() {
    const ImportedSongs::ScanProgress progress = source();
    if (bar && bar->ActiveSelf() != progress.running) bar->SetActive(progress.running);
    if (!progress.running) return;
    // 120 of 2000 fills 0.06. A total of 0 gives 0 instead of a division by zero, and a count
    // above the total stops at 1.
    if (fill)
        fill->fillAmount =
            progress.total
                ? std::min(1.0f, static_cast<float>(progress.done) / static_cast<float>(progress.total))
                : 0;
    if (label) label->text = Caption(progress.done, progress.total);
}

std::string SongScanBar::Caption(std::size_t done, std::size_t total) {
    if (total == 0) return "Looking for your songs...";
    return "Reading your songs: " + std::to_string(done) + " / " + std::to_string(total);
}
