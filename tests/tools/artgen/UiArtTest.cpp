// Every UI picture the tool draws is a PNG of its own name, and the committed set is complete.

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "tools/artgen/PromoArt.h"
#include "tools/artgen/UiArt.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

// Cairo and fontconfig keep their font caches until told otherwise; the leak checker wants
// them returned before the process ends.
class FontCaches : public testing::Environment {
public:
    void TearDown() override {
        cairo_debug_reset_static_data();
        FcFini();
    }
};
const testing::Environment* const fontCaches = testing::AddGlobalTestEnvironment(new FontCaches);

bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[8] = {};
    in.read(head, 8);
    return in && std::string(head, 8) == "\x89PNG\r\n\x1a\n";
}

TEST(UiArt, DrawsEveryNamedPicture) {
    const fs::path folder = fs::temp_directory_path() / "artgen-ui-test";
    fs::remove_all(folder);
    ASSERT_TRUE(DrawUi(folder));
    const auto& names = UiPictureNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
        << "a name is used twice";
    for (const auto& name : names) EXPECT_TRUE(IsPng(folder / (name + ".png"))) << name;
    fs::remove_all(folder);
}

TEST(UiArt, CommittedPicturesMatchTheNames) {
    const fs::path folder = fs::path(FOURBEAT_SOURCE_DIR) / "assets/Resources/UI";
    std::set<std::string> committed;
    for (const auto& item : fs::directory_iterator(folder)) committed.insert(item.path().stem().string());
    const auto& names = UiPictureNames();
    EXPECT_EQ(committed, std::set<std::string>(names.begin(), names.end()));
}

TEST(PromoArt, SisterGamesHaveDistinctPackages) {
    std::set<std::string> packages;
    for (const auto& game : SisterGames()) {
        EXPECT_GT(game.packageName.size(), 3u);
        EXPECT_TRUE(packages.insert(game.packageName).second) << game.packageName;
    }
    EXPECT_GE(packages.size(), 3u);
    EXPECT_LE(packages.size(), 4u);
}

}  // namespace
}  // namespace artgen
