// The .deb that scripts/package makes with CPack from this build: its control fields name
// the Debian packages of the linked libraries, and it holds the programs, the assets, the
// desktop entry, the icons and the systemd unit at their Debian places. One case: each case
// is a process of its own and would make the package again.

#include <gtest/gtest.h>

#include <string>

#include "RunCommand.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(DebPackage, NamesTheLinkedLibrariesPackagesAndHoldsTheInstalledFiles) {
    const TempFolder folder;
    auto [made, out] = RunCommand(std::string(FOURBEAT_CPACK) + " --config " + FOURBEAT_BUILD_DIR +
                                  "/CPackConfig.cmake -B " + folder.Path().string());
    ASSERT_EQ(made, 0) << out;
    fs::path deb;
    for (const auto& item : fs::directory_iterator(folder.Path()))
        if (item.path().extension() == ".deb") deb = item.path();
    ASSERT_FALSE(deb.empty()) << out;
    EXPECT_EQ(deb.filename().string().rfind("fourbeat_", 0), 0u) << deb;

    auto [infoStatus, info] = RunCommand("dpkg-deb --info " + deb.string());
    ASSERT_EQ(infoStatus, 0);
    const auto depends = info.find(" Depends: ");
    ASSERT_NE(depends, std::string::npos) << info;
    const std::string line = info.substr(depends, info.find('\n', depends) - depends);
    // dpkg-shlibdeps' names, with their versions, from the libraries the programs link.
    for (const char* package :
         {"libc6 (", "libsdl2-2.0-0 (", "libsdl2-ttf-2.0-0 (", "libsdl2-image-2.0-0 (", "libcurl4 (",
          "libsqlite3-0 (", "libvorbisfile3 (", "libssl3 (", "fonts-dejavu-core"})
        EXPECT_NE(line.find(package), std::string::npos) << package << " in" << line;
    EXPECT_NE(info.find(" Package: fourbeat\n"), std::string::npos) << info;
    EXPECT_NE(info.find(" Section: games\n"), std::string::npos) << info;

    auto [contentsStatus, contents] = RunCommand("dpkg-deb --contents " + deb.string());
    ASSERT_EQ(contentsStatus, 0);
    for (const char* file :
         {"./usr/bin/fourbeat\n", "./usr/bin/fourbeat-server\n", "./usr/share/fourbeat/settings.json\n",
          "./usr/share/fourbeat/StreamingAssets/SongLib/songLib.json\n",
          "./usr/share/fourbeat/server/daily_rewards.json\n", "./usr/share/applications/fourbeat.desktop\n",
          "./usr/share/icons/hicolor/256x256/apps/fourbeat.png\n",
          "./usr/lib/systemd/system/fourbeat-server.service\n"})
        EXPECT_NE(contents.find(file), std::string::npos) << file;

    auto [unitStatus, unit] = RunCommand("dpkg-deb --fsys-tarfile " + deb.string() +
                                         " | tar -xO ./usr/lib/systemd/system/fourbeat-server.service");
    ASSERT_EQ(unitStatus, 0);
    EXPECT_NE(unit.find("ExecStart=/usr/bin/fourbeat-server "), std::string::npos) << unit;
}

}  // namespace
