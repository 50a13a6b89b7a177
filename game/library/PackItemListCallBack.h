#pragma once
// A row of the collection page: one music-pack version, its number and one button per pack
// of the version (the children of "Scroll View/Viewport/Content"; the i-th stands for the
// i-th pack). Buttons beyond the version's packs are hidden, and a version with more packs
// than the row has buttons gets new ones from packCard.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Weak.h"
#include "engine/ui/ScrollCell.h"

namespace engine {
class Text;
}

class ColletionPanel;
struct PackListItem;

class PackItemListCallBack : public engine::Component, public engine::ScrollCell {
public:
    engine::Text* mVersion = nullptr;              // shows the version number
    std::string mVersionNumber;                    // the version shown
    std::vector<std::string> mVersionPackIDList;   // its packs' identifiers, in order
    engine::Weak<ColletionPanel> mColletionPanel;  // "Collection", from the page's builder
    engine::Template packCard;                     // builds one more pack button
    engine::ObjectHandle content;                  // "Scroll View/Viewport/Content": the pack buttons

    PackItemListCallBack();

    // Gives every pack button without one its click.
    void Awake() override;
    void ScrollCellIndex(int idx) override;
    // Takes the row's pack buttons and gives each its click.
    void UseContent(engine::GameObject& buttons);

private:
    void AddButtons();
    // Pack button i opens pack i of the version shown.
    void OpenPack(std::size_t i);
    static void ShowPackCard(engine::GameObject& card, const PackListItem& pack);

    int shownIndex = -1;  // the version's index in the page's list
};
