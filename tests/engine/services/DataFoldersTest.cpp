/*
 * Checks how DataFolders turns names into places: the default data folder from the environment,
 * file URLs for streaming assets, and resources found by trying extensions. Results are compared
 * as exact strings or paths, and a name that climbs out of the asset folders must give an empty
 * one. FileSha1 is held to known digests in the same way, with an empty string for what it cannot
 * read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/services/DataFolders.h"
#include "engine/services/FileSha1.h"

namespace {

using engine::DataFolders;

TEST(DataFolders, DefaultFollowsXdgDataHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, since setenv may invalidate the pointer from getenv. Afterwards savedXdg
    // only tells whether the variable was set.
    const std::string saved = savedXdg ? savedXdg : "";
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(DataFolders::DefaultDataFolder(), "/xdg/data/fourbeat");
    // A relative path is treated as if the variable were unset, so the folder under HOME is used.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(DataFolders::DefaultDataFolder(), std::filesystem::path(home) / ".local/share/fourbeat");
    if (savedXdg) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

TEST(DataFolders, StreamingAssetsAreReadByFileUrl) {
    TempFolder folder;
    DataFolders folders(folder / "data", "/opt/four beat/assets");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "data"));
    EXPECT_EQ(folders.StreamingAssetsUrl("/Chart/Novice Practice-easy.json"),
              "file:///opt/four%20beat/assets/StreamingAssets/Chart/Novice%20Practice-easy.json");
    // With or without a leading slash, exactly one slash follows StreamingAssets.
    EXPECT_EQ(folders.StreamingAssetsUrl("SongLib/songLib.json"),
              "file:///opt/four%20beat/assets/StreamingAssets/SongLib/songLib.json");
    // Slashes stay, while # and ? would start a fragment or a query and a bare % would read as an
    // escape.
    EXPECT_EQ(engine::FileUrl("/a/#?%é"), "file:///a/%23%3F%25%C3%A9");
    LogCapture log;
    EXPECT_EQ(folders.StreamingAssetsUrl("/Chart/../../secret"), "");
}

TEST(DataFolders, ResourcesAreFoundByNameWithTheFirstMatchingExtension) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "assets" / "Resources" / "SongCover");
    std::ofstream(folder / "assets" / "Resources" / "SongCover" / "song1.jpg") << "jpg";
    std::ofstream(folder / "assets" / "Resources" / "SongCover" / "song2.png") << "png";
    std::ofstream(folder / "assets" / "Resources" / "SongCover" / "song2.jpg") << "jpg";
    // This file does exist where ../../secret leads from Resources, so the empty result below
    // comes from leaving the folder, not from a missing file.
    std::ofstream(folder / "secret.png") << "outside";
    DataFolders folders(folder / "data", folder / "assets");
    const auto covers = folder / "assets" / "Resources" / "SongCover";
    EXPECT_EQ(folders.FindResource("SongCover/song1", {".png", ".jpg"}), covers / "song1.jpg");
    // song2 exists with both extensions; .png is listed first and wins.
    EXPECT_EQ(folders.FindResource("SongCover/song2", {".png", ".jpg"}), covers / "song2.png");
    EXPECT_EQ(folders.FindResource("SongCover/none", {".png", ".jpg"}), "");
    EXPECT_EQ(folders.FindResource("SongCover", {""}), "");  // a folder is not a resource
    LogCapture log;
    EXPECT_EQ(folders.FindResource("../../secret", {".png"}), "");
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST(FileSha1, DigestOfKnownTextAndMissingFile) {
    TempFolder folder;
    std::ofstream(folder / "fox.txt", std::ios::binary) << "The quick brown fox jumps over the lazy dog";
    // Opening the stream is enough to create a file of zero bytes.
    std::ofstream(folder / "empty.txt", std::ios::binary);
    EXPECT_EQ(engine::FileSha1(folder / "fox.txt"), "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12");
    EXPECT_EQ(engine::FileSha1(folder / "empty.txt"), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    LogCapture log;
    EXPECT_EQ(engine::FileSha1(folder / "none.txt"), "");
    // A folder has to fail like a missing file: an empty digest and one error.
    EXPECT_EQ(engine::FileSha1(folder.Path()), "");
    EXPECT_EQ(log.errors.size(), 2u);
}

}  // namespace
