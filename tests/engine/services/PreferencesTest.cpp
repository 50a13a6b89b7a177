/*
 * Checks the preference stores at two levels. A parameterised suite runs the same expectations on
 * the in-memory and the SQLite store, and further tests cover what only a file can show:
 * reopening, a killed process, damaged content, an impossible path and grouped writes. Those tests
 * look at the file through a second store or as raw bytes, since the store that wrote a value
 * could answer from its own state. Two of them fork, so that a kill or a file size limit hits a
 * child and not the test runner.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "FileText.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/services/SqlitePreferences.h"

namespace {

using engine::MemoryPreferences;
using engine::Preferences;
using engine::SqlitePreferences;

// Both implementations must keep the same contract.
class PreferencesContract : public testing::TestWithParam<bool> {
protected:
    // Builds the store chosen by the parameter: true gives SQLite, false memory. Nothing here
    // creates the "data" folder, so the SQLite store has to make its own parent. The file lives in
    // the fixture's folder, which outlives the returned store.
    std::unique_ptr<Preferences> Make() {
        if (GetParam()) return std::make_unique<SqlitePreferences>(folder / "data" / "prefs.db");
        return std::make_unique<MemoryPreferences>();
    }
    TempFolder folder;
};

TEST_P(PreferencesContract, FreshStoreReadsDefaults) {
    auto prefs = Make();
    EXPECT_EQ(prefs->GetInt("PlayerCoin"), 0);
    EXPECT_EQ(prefs->GetInt("PlayerShake", 1), 1);
    EXPECT_EQ(prefs->GetString("Daily_userid"), "");
    EXPECT_EQ(prefs->GetString("Daily_userid", "none"), "none");
    EXPECT_FALSE(prefs->HasKey("PlayerCoin"));
}

TEST_P(PreferencesContract, ValuesRoundTripAndKindsStayApart) {
    auto prefs = Make();
    // This is the smallest int, written as a subtraction because 2147483648 does not fit an int.
    prefs->SetInt("PlayerCoin", -2147483647 - 1);
    // The length is given because the text holds a zero byte, where a plain literal would end. It
    // counts 4 bytes for a, zero, b and the space, and 6 for the two characters in UTF-8.
    prefs->SetString("name", std::string("a\0b 名字", 10));
    prefs->SetString("empty", "");
    EXPECT_EQ(prefs->GetInt("PlayerCoin"), -2147483647 - 1);
    EXPECT_EQ(prefs->GetString("name"), std::string("a\0b 名字", 10));
    EXPECT_TRUE(prefs->HasKey("empty"));
    // An empty string is a stored entry, so the default "x" must not take its place.
    EXPECT_EQ(prefs->GetString("empty", "x"), "");
    // An entry of the other kind reads as the default.
    EXPECT_EQ(prefs->GetString("PlayerCoin", "d"), "d");
    EXPECT_EQ(prefs->GetInt("name", 7), 7);
    // A set replaces the entry, whatever its kind.
    prefs->SetString("PlayerCoin", "now text");
    EXPECT_EQ(prefs->GetString("PlayerCoin"), "now text");
    EXPECT_EQ(prefs->GetInt("PlayerCoin", 5), 5);
    prefs->DeleteKey("PlayerCoin");
    // Deleting a key that was never set has to be harmless.
    prefs->DeleteKey("never there");
    EXPECT_FALSE(prefs->HasKey("PlayerCoin"));
}

INSTANTIATE_TEST_SUITE_P(Preferences, PreferencesContract, testing::Values(false, true),
                         [](const auto& testCase) { return testCase.param ? "Sqlite" : "Memory"; });

TEST(SqlitePreferences, ValuesSurviveReopening) {
    TempFolder folder;
    {
        // The scope destroys this store first, so the values below can only come from the file.
        SqlitePreferences prefs(folder / "prefs.db");
        ASSERT_TRUE(prefs.IsOpen());
        prefs.SetInt("PlayerStar", 42);
        prefs.SetString("Daily_userid", "u-1");
        prefs.SetInt("gone", 1);
        prefs.DeleteKey("gone");
    }
    SqlitePreferences prefs(folder / "prefs.db");
    EXPECT_EQ(prefs.GetInt("PlayerStar"), 42);
    EXPECT_EQ(prefs.GetString("Daily_userid"), "u-1");
    EXPECT_FALSE(prefs.HasKey("gone"));
}

// SIGKILL cannot be caught and runs no destructors, so a value still waiting for a later flush or
// a clean close would be lost. Each set must therefore have reached the file by the time it
// returns.
TEST(SqlitePreferences, SetIsDurableWhenTheProcessIsKilledRightAfter) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SqlitePreferences prefs(file);
        prefs.SetInt("PlayerCoin", 1234);
        prefs.SetString("IsAccept", "yes");
        raise(SIGKILL);
        _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the child died by the signal; an ordinary exit would mean it never got as far
    // as the kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    SqlitePreferences prefs(file);
    ASSERT_TRUE(prefs.IsOpen());
    EXPECT_EQ(prefs.GetInt("PlayerCoin"), 1234);
    EXPECT_EQ(prefs.GetString("IsAccept"), "yes");
}

TEST(SqlitePreferences, CorruptStoreIsLeftUntouchedAndReadsDefaults) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    // A real store whose second page was overwritten.
    std::string smashed;
    {
        SqlitePreferences prefs(folder / "real.db");
        // 200 values of 100 bytes come to at least 20000 bytes, enough to reach beyond the second
        // 4096-byte page.
        for (int i = 0; i < 200; ++i) prefs.SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    smashed = FileText(folder / "real.db");
    // Guards the fill below, which needs iterators up to offset 8192 to be valid.
    ASSERT_GT(smashed.size(), 8192u);
    std::fill(smashed.begin() + 4096, smashed.begin() + 8192, '\x5a');
    // Not a database at all, then the smashed one.
    const std::string damaged[] = {std::string(4096, 'x'), smashed};
    for (const std::string& content : damaged) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        LogCapture log;
        {
            SqlitePreferences prefs(file);
            // A damaged store stays closed: reads give the caller's default, while set and delete
            // change nothing and log an error.
            EXPECT_FALSE(prefs.IsOpen());
            EXPECT_EQ(prefs.GetInt("PlayerCoin", 3), 3);
            EXPECT_EQ(prefs.GetString("Daily_userid", "d"), "d");
            EXPECT_FALSE(prefs.HasKey("PlayerCoin"));
            prefs.SetInt("PlayerCoin", 9);
            prefs.DeleteKey("PlayerCoin");
        }
        EXPECT_EQ(FileText(file), content);
        EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db-wal"));
        // One error each for opening, setting and deleting; the three reads add none.
        ASSERT_EQ(log.errors.size(), 3u);
        EXPECT_NE(log.errors[0].find("cannot be used"), std::string::npos);
        EXPECT_NE(log.errors[1].find("cannot save \"PlayerCoin\""), std::string::npos);
        EXPECT_NE(log.errors[2].find("cannot delete \"PlayerCoin\""), std::string::npos);
    }
}

TEST(SqlitePreferences, StoreThatCannotBeCreatedReadsDefaults) {
    TempFolder folder;
    std::ofstream(folder / "file") << "a file, not a folder";
    LogCapture log;
    // The parent of this path is a regular file, so no folder can be made there.
    SqlitePreferences prefs(folder / "file" / "prefs.db");
    EXPECT_FALSE(prefs.IsOpen());
    EXPECT_EQ(prefs.GetInt("PlayerCoin", 5), 5);
    EXPECT_FALSE(log.errors.empty());
}

TEST(SqlitePreferences, AGroupIsSavedWholeOrNotAtAll) {
    TempFolder folder;
    const std::filesystem::path file = folder / "preferences.db";
    {
        engine::SqlitePreferences store(file);
        store.SetInt("PlayerStar", 21);
        store.SetInt("SongStarfb06e", 0);
        // Declared after the store, so it is destroyed first and commits while the store is still
        // open.
        engine::PreferenceGroup outer(&store);
        store.SetInt("PlayerStar", 24);
        {
            engine::PreferenceGroup inner(&store);  // nested: the outer one commits
            store.SetInt("SongStarfb06e", 3);
        }
        EXPECT_EQ(store.GetInt("SongStarfb06e"), 3);  // read at once
        // A second store on the same file sees only what is committed: still 21, although the
        // first one already holds 24.
        EXPECT_EQ(engine::SqlitePreferences(file).GetInt("PlayerStar"), 21)
            << "not saved before the group ends";
    }
    EXPECT_EQ(engine::SqlitePreferences(file).GetInt("PlayerStar"), 24);
    EXPECT_EQ(engine::SqlitePreferences(file).GetInt("SongStarfb06e"), 3);

    // A disk that fills up inside the group: a child whose files may grow no further.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it never returns into the test runner it was copied from.
    if (child == 0) {
        engine::SetLogToStderr(false);
        engine::SqlitePreferences store(file);
        // The default action of SIGXFSZ ends the process. Ignored, it lets the write past the
        // limit fail with an error the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        // The limit is 65536 bytes, while the fillers below need 64 times 4096, or 262144, so the
        // group cannot fit. It is set after the store is opened, so opening is not affected.
        const rlimit full{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &full);
        {
            engine::PreferenceGroup group(&store);
            store.SetInt("PlayerStar", 27);
            for (int i = 0; i < 64; ++i)
                store.SetString("filler" + std::to_string(i), std::string(4096, 'x'));
            store.SetInt("SongStarfb06e", 6);
        }
        // What it reads afterwards is what the file holds.
        _exit(store.GetInt("PlayerStar") == 24 && store.GetInt("SongStarfb06e") == 3 &&
                      !store.HasKey("filler0")
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failed group is read back as kept";
    // The limit applied to the child alone. The parent reads the file afresh and must find the
    // last committed values, 24 and 3, with no part of the failed group.
    engine::SqlitePreferences after(file);
    EXPECT_EQ(after.GetInt("PlayerStar"), 24);
    EXPECT_EQ(after.GetInt("SongStarfb06e"), 3);
    EXPECT_FALSE(after.HasKey("filler0"));
}

}  // namespace
