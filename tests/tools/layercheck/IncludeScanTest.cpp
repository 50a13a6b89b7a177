// The scan over a small tree of its own: a wrong include is named by file, line and path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "tools/layercheck/IncludeScan.h"

namespace {

// An output stream does not create missing directories, so the parents are made first. The stream
// is a temporary that closes at the end of its statement, so the text is on disk before a scan
// reads it.
void Write(const TempFolder& root, const std::string& path, const std::string& text) {
    std::filesystem::create_directories((root / path).parent_path());
    std::ofstream(root / path) << text;
}

TEST(IncludeScan, AllowedIncludesPass) {
    TempFolder root;
    Write(root, "engine/ui/Text.h", "#pragma once\n#include <string>\n#include \"engine/render/Font.h\"\n");
    // A bare "Judge.h" names no folder and must pass too.
    Write(root, "game/gameplay/Judge.cpp", "#include \"Judge.h\"\n#include \"game/play/Judge.h\"\n");
    Write(root, "app/main.cpp", "#include \"game/scenes/SceneList.h\"\n");
    // Tests and benchmarks are not checked: they may use anything.
    Write(root, "tests/engine/core/EngineTest.cpp", "#include \"game/scenes/SceneList.h\"\n");
    EXPECT_TRUE(layercheck::ScanTree(root.Path()).empty());
}

TEST(IncludeScan, PlantedWrongIncludeIsNamed) {
    TempFolder root;
    Write(root, "engine/core/Engine.cpp",
          "#include \"engine/core/Engine.h\"\n\n#include <vector>\n  #  include "
          "\"game/gameplay/GameManager.h\"\n");
    Write(root, "game/play/Judge.cpp", "// the rules\n#include \"engine/render/Renderer.h\"\n");
    Write(root, "server/Score.cpp", "#include \"game/play/Judge.h\"\n#include \"game/common/SceneFind.h\"\n");

    // The checks below go by index, so the findings must come back in the order engine, game,
    // server. Directory iteration in the standard library promises no order of its own.
    const auto wrong = layercheck::ScanTree(root.Path());
    // ASSERT ends the test on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(wrong.size(), 3u);
    EXPECT_EQ(wrong[0].file, "engine/core/Engine.cpp");
    EXPECT_EQ(wrong[0].line, 4);
    EXPECT_EQ(wrong[0].include, "game/gameplay/GameManager.h");
    // rfind with position 0 tests for a prefix, so the wording after it may change freely.
    EXPECT_EQ(
        layercheck::Describe(wrong[0]).rfind(
            "engine/core/Engine.cpp:4: #include \"game/gameplay/GameManager.h\": engine/core may not use "
            "game/gameplay",
            0),
        0u)
        << layercheck::Describe(wrong[0]);
    EXPECT_EQ(wrong[1].file, "game/play/Judge.cpp");
    EXPECT_EQ(wrong[1].line, 2);
    EXPECT_EQ(wrong[2].file, "server/Score.cpp");
    EXPECT_EQ(wrong[2].include, "game/common/SceneFind.h");
}

TEST(IncludeScan, FolderMissingFromTheTableIsReported) {
    TempFolder root;
    // game/newthing stands for a folder nobody has added to the table.
    Write(root, "game/newthing/Thing.cpp", "#include \"engine/core/Log.h\"\n");
    const auto wrong = layercheck::ScanTree(root.Path());
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_NE(wrong[0].reason.find("game/newthing is not in the folder table"), std::string::npos)
        << wrong[0].reason;
}

}  // namespace
