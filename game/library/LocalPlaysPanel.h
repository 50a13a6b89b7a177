#pragma once
// The player's own best plays of a song in its ranking layer ("panel_my_plays"): each row
// its rank, score and date, and a button that watches its replay, coming back to the scene
// the layer is in.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Weak.h"

namespace engine {
class Text;
}

class LocalPlaysPanel {
public:
    LocalPlaysPanel() = delete;

    struct Row {
        engine::ObjectHandle row;                      // shown when there is a play for it
        engine::Weak<engine::Text> label;              // "#1   408,250   2027-01-02"
        std::shared_ptr<std::function<void()>> watch;  // what its "btn_watch" runs
    };
    struct Parts {
        engine::ObjectHandle panel;         // "panel_my_plays"
        engine::Weak<engine::Text> notice;  // when there is no play yet
        std::vector<Row> rows;
    };

    static constexpr const char* NoPlaysText = "No plays of this song yet";

    // Fills the rows with the song's best local plays and shows the panel.
    static void Show(const Parts& parts, const std::string& songId);
};
