// The desktop icons: one square PNG per size, and the committed ones are that set.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "TempFolder.h"
#include "tools/artgen/AppIcon.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's header chunk; 0 x 0 when it is not a PNG.
std::pair<int, int> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (!in || std::string(reinterpret_cast<char*>(head), 8) != "\x89PNG\r\n\x1a\n") return {0, 0};
    auto number = [&head](int at) {
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    return {number(16), number(20)};
}

TEST(DesktopIcon, EverySizeIsASquarePngOfThatSize) {
    const TempFolder temp;
    ASSERT_TRUE(DrawAppIcons(temp / "icons"));
    for (int size : AppIconSizes()) {
        EXPECT_EQ(PngSize(temp / "icons" / ("fourbeat-" + std::to_string(size) + ".png")),
                  std::make_pair(size, size));
    }
}

TEST(DesktopIcon, TheCommittedIconsAreTheDrawnSizes) {
    std::set<std::string> committed, drawn;
    for (const auto& item : fs::directory_iterator(fs::path(FOURBEAT_SOURCE_DIR) / "packaging/icons"))
        committed.insert(item.path().filename().string());
    for (int size : AppIconSizes()) drawn.insert("fourbeat-" + std::to_string(size) + ".png");
    EXPECT_EQ(committed, drawn);
}

}  // namespace
}  // namespace artgen
