// The assets folder: the option, then FOURBEAT_ASSETS, then the installed folder beside the
// program, then the checkout; a named folder that is not one is an error naming it.

#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"
#include "common/AssetsLookup.h"

namespace fourbeat {
namespace {

namespace fs = std::filesystem;

// Fixed at build time, so unlike the other places it does not depend on the fixture's temporary
// tree.
const fs::path Checkout = fs::path(FOURBEAT_SOURCE_DIR) / "assets";

// An installed tree: bin/fourbeat with share/fourbeat/settings.json beside it, and two
// other assets folders for the option and the variable.
class AssetsLookupTest : public ::testing::Test {
protected:
    AssetsLookupTest() {
        // The settings.json is what makes a folder count as an assets folder; its content is not
        // looked at here. Only the program's parent folder is created, so the lookup has to work
        // from the program's path alone.
        for (const fs::path& assets : {installed, option, environment}) {
            fs::create_directories(assets);
            std::ofstream(assets / "settings.json") << "{}";
        }
        fs::create_directories(program.parent_path());
    }

    // Must stay the first member: members are initialised in declaration order, and the paths
    // below are built from it.
    const TempFolder folder;
    const fs::path program = folder / "usr/bin/fourbeat";
    const fs::path installed = folder / "usr/share/fourbeat";
    const fs::path option = folder / "mine";
    const fs::path environment = folder / "env";
};

TEST_F(AssetsLookupTest, TheFirstPlaceGivenWins) {
    struct Case {
        fs::path option;
        std::string environment;
        fs::path found;
    };
    // Each case drops the strongest place left, so the next one has to win: option, then variable,
    // then installed folder. All three exist throughout.
    for (const Case& c : {Case{option, environment.string(), option},
                          Case{"", environment.string(), environment}, Case{"", "", installed}}) {
        const AssetsLookup lookup = FindAssets(c.option, c.environment, program);
        EXPECT_EQ(lookup.folder, c.found) << lookup.Error();
    }
}

TEST_F(AssetsLookupTest, WithoutAnInstalledFolderTheCheckoutIsUsed) {
    fs::remove_all(installed);
    const AssetsLookup lookup = FindAssets("", "", program);
    EXPECT_EQ(lookup.folder, Checkout.lexically_normal());
    // Empty option and variable count as not given and leave no entry, so only the installed
    // folder and the checkout are listed, in the order tried.
    ASSERT_EQ(lookup.tried.size(), 2u);
    EXPECT_EQ(lookup.tried[0], installed.string() + " (installed)");
}

TEST_F(AssetsLookupTest, ANamedFolderWithoutSettingsIsAnErrorNamingIt) {
    // Both folders still exist and only lose their settings.json. The installed folder stays
    // valid, which shows that a bad named folder ends the search instead of falling through to it.
    fs::remove(option / "settings.json");
    fs::remove(environment / "settings.json");
    const AssetsLookup byOption = FindAssets(option, environment.string(), program);
    EXPECT_EQ(byOption.folder, "");
    EXPECT_NE(byOption.Error().find(option.string() + " (--assets)"), std::string::npos) << byOption.Error();
    EXPECT_EQ(byOption.Error().find("installed"), std::string::npos) << "not passed over for another";
    const AssetsLookup byVariable = FindAssets("", environment.string(), program);
    EXPECT_EQ(byVariable.folder, "");
    EXPECT_NE(byVariable.Error().find(environment.string() + " (FOURBEAT_ASSETS)"), std::string::npos);
}

TEST_F(AssetsLookupTest, ARelativeFolderIsTakenFromTheWorkingFolder) {
    const fs::path saved = fs::current_path();
    // The working folder belongs to the whole process, so it is put back straight after the
    // lookup, before anything is checked.
    fs::current_path(folder.Path());
    const AssetsLookup lookup = FindAssets("mine/", "", program);
    fs::current_path(saved);
    // Appending "" adds a trailing separator. Path comparison counts it, so the result must be
    // absolute and still keep the slash of "mine/".
    EXPECT_EQ(lookup.folder, option / "");
}

}  // namespace
}  // namespace fourbeat
