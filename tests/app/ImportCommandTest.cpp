// `fourbeat --import` as a player runs it: the real program, its output and exit status.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "RunCommand.h"
#include "TempFolder.h"
#include "tests/game/library/ImportFixtures.h"

namespace {

using namespace importfixtures;
const std::string Game = FOURBEAT_EXECUTABLE;

std::vector<nlohmann::json> JsonLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(ImportCommand, PrintsAJsonObjectPerChartAndExitsByWhetherAllWereImported) {
    TempFolder folder;
    WriteOsz(folder / "Good.osz", {{"a.osu", Beatmap("Normal", "64,192,1000,1,0\n")}, {"song.ogg", Music()}});
    WriteFile(folder / "steps" / "s.sm", Simfile("Easy", "0000\n1000\n0000\n0000"));
    WriteFile(folder / "steps" / "song.ogg", Music());
    const std::string data = " --data-dir " + (folder / "data").string();

    auto [status, out] = RunCommand(Game + " --import " + (folder / "Good.osz").string() + " " +
                                    (folder / "steps").string() + " --json" + data);
    EXPECT_EQ(status, 0);
    const auto lines = JsonLines(out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["difficulty"], "Normal");
    EXPECT_EQ(lines[0]["firstMs"], 1000);
    EXPECT_EQ(lines[1]["title"], "Step Fixture");
    EXPECT_EQ(lines[1]["firstMs"], 500);
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "songs" / "Good" / "a.osu"));
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "songs" / "steps" / "s.sm"));

    WriteOsz(folder / "Bad.osz",
             {{"a.osu", Beatmap("Normal", "64,192,1000,1,0\n", 6)}, {"song.ogg", Music()}});
    auto [refusedStatus, refused] = RunCommand(Game + " --import " + (folder / "Bad.osz").string() + data);
    EXPECT_EQ(refusedStatus, 1);
    EXPECT_EQ(refused, "refused " + (folder / "Bad.osz" / "a.osu").string() +
                           ": a.osu:10: 6 keys: fourbeat plays 4\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "songs" / "Bad"));

    EXPECT_EQ(RunCommand(Game + " --import --json" + data).first, 2);
}

}  // namespace
