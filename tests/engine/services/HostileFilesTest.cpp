// Files of the data folder replaced by what a hostile or broken setup leaves there: a FIFO, a
// link to a device or to a file outside, a folder. None hangs, aborts or fills memory, nothing
// outside the folder is written, and what the game creates is the owner's alone.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "FileText.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/core/OwnFiles.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/DataFolders.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/Settings.h"
#include "engine/services/SqlitePreferences.h"
#include "engine/social/OAuthSignIn.h"

namespace {

namespace fs = std::filesystem;

// Each kind breaks a plain open in its own way: a FIFO waits for its other end, /dev/zero has no
// end of file, the outside link redirects a write, and a folder has no bytes to read.
enum class Plant { Fifo, DeviceLink, OutsideLink, Folder };

const char* Name(Plant plant) {
    switch (plant) {
        case Plant::Fifo:
            return "a FIFO";
        case Plant::DeviceLink:
            return "a link to /dev/zero";
        case Plant::OutsideLink:
            return "a link to a file outside";
        case Plant::Folder:
            return "a folder";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new kind lacks a name.
    return "";
}

// Keeps two separate temporary folders: data is where the engine works, and outside holds a file
// that must stay as it was. A write that follows the planted link therefore shows up as a changed
// victim.
class HostileFilesTest : public testing::Test {
protected:
    // Puts the given kind of entry at file, replacing whatever is there. A failed ASSERT only
    // leaves this helper, not the test that called it.
    void PlantAt(const fs::path& file, Plant plant) {
        // remove_all deletes a link itself and not its target, so clearing an earlier OutsideLink
        // leaves the victim in place. It also clears a folder together with its contents.
        fs::remove_all(file);
        switch (plant) {
            case Plant::Fifo:
                ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
                break;
            case Plant::DeviceLink:
                fs::create_symlink("/dev/zero", file);
                break;
            case Plant::OutsideLink:
                fs::create_symlink(outside / "victim", file);
                break;
            case Plant::Folder:
                fs::create_directories(file);
                break;
        }
    }

    void SetUp() override { std::ofstream(outside / "victim") << "untouched"; }

    LogCapture log;
    TempFolder data;
    TempFolder outside;
};

// Runs four users of the data folder against four kinds of entry, 16 pairs in all. Only settings
// and the sign-in have a result to check; for analytics and the log the proof is that the call
// returns and the victim keeps its text.
TEST_F(HostileFilesTest, ReadersRefuseWhatIsNotARegularFileAndWritersNeverLeaveTheFolder) {
    struct Reader {
        const char* what;
        const char* file;
        std::function<void(const fs::path&)> use;
    };
    // Outlives the readers, because the sign-in lambda captures it by reference.
    engine::CurlHttpClient http;
    const Reader readers[] = {
        {"settings", "settings.json",
         [](const fs::path& file) {
             engine::Settings settings;
             EXPECT_FALSE(settings.MergeFile(file));
         }},
        {"the kept sign-in", "social_token.json",
         [&](const fs::path&) {
             // The sign-in is given the folder and not the file, so the name in the table must
             // match the one it looks for there. With no usable token it has to start logged out.
             engine::OAuthSignIn signIn(engine::OAuthSettings::FromSettings({}, data.Path()), http, nullptr);
             EXPECT_FALSE(signIn.IsLoggedIn());
         }},
        {"analytics", "analytics.jsonl",
         [](const fs::path& file) {
             engine::FileAnalytics analytics(file);
             analytics.Event("opened");
         }},
        {"the log", "fourbeat.log",
         [](const fs::path& file) {
             engine::SetLogFile(file);
             engine::Log("a line");
             // The log file is global state: the empty path takes the planted one out of use
             // before the next entry is planted.
             engine::SetLogFile({});
         }},
    };
    for (const Reader& reader : readers) {
        for (Plant plant : {Plant::Fifo, Plant::DeviceLink, Plant::OutsideLink, Plant::Folder}) {
            // Adds the pair, such as "settings as a FIFO", to the message of a failure inside this
            // round.
            SCOPED_TRACE(std::string(reader.what) + " as " + Name(plant));
            const fs::path file = data / reader.file;
            PlantAt(file, plant);
            reader.use(file);  // returns: a FIFO with no writer or /dev/zero would hang here
            EXPECT_EQ(FileText(outside / "victim"), "untouched");
        }
    }
}

TEST_F(HostileFilesTest, TheBoundedReaderTakesOnlyRegularFilesWithinItsLimit) {
    std::ofstream(data / "ten") << "0123456789";
    PlantAt(data / "fifo", Plant::Fifo);
    PlantAt(data / "zero", Plant::DeviceLink);
    PlantAt(data / "folder", Plant::Folder);
    struct Case {
        const char* name;
        std::size_t limit;
        bool read;
    };
    // The limit is inclusive: the ten bytes are read with limit 10 but refused with limit 9,
    // rather than cut short.
    const Case cases[] = {{"ten", 10, true},   {"ten", 9, false},     {"fifo", 10, false},
                          {"zero", 10, false}, {"folder", 10, false}, {"missing", 10, false}};
    for (const Case& c : cases) {
        std::string error;
        const auto bytes = engine::ReadRegularFile(data / c.name, c.limit, &error);
        EXPECT_EQ(bytes.has_value(), c.read) << c.name << " " << c.limit;
        // The error text is filled exactly when no bytes come back, for a missing file too.
        EXPECT_EQ(error.empty(), c.read) << c.name << ": " << error;
    }
}

TEST_F(HostileFilesTest, TheDataFolderAndWhatIsWrittenThereAreTheOwnersAlone) {
    // The test never creates this folder or sets its mode itself, so the mode checked below comes
    // from the engine's code.
    const fs::path folder = data / "fourbeat";
    engine::DataFolders folders(folder, data.Path());
    {
        // The inner scope closes the store before the folder's entries are listed.
        engine::SqlitePreferences preferences(folder / "preferences.db");
        ASSERT_TRUE(preferences.IsOpen());
        preferences.SetString("ServerToken", "secret");
    }
    ASSERT_TRUE(engine::ReplaceFile(folder / "social_token.json", "{}"));
    engine::FileAnalytics(folder / "analytics.jsonl").Event("opened");
    // The folder must be 0700 and each entry in it 0600, whichever writer made it: the store,
    // ReplaceFile or analytics.
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write)
            << entry.path().filename();

    // A store left readable by an earlier version is made the owner's on the next start.
    fs::permissions(folder / "preferences.db", fs::perms::others_read | fs::perms::group_read,
                    fs::perm_options::add);
    // The added bits turn 0600 into 0644. Opening the store must take them away again and still
    // keep the saved value.
    engine::SqlitePreferences reopened(folder / "preferences.db");
    EXPECT_EQ(reopened.GetString("ServerToken"), "secret");
    EXPECT_EQ(fs::status(folder / "preferences.db").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
