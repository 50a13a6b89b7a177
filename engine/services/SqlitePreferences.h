#pragma once
// Preferences in an SQLite file, one row per key, every set committed before it returns.
// The rows are read once at opening and kept in memory, so reads never touch the file; a
// set changes the kept row only once its commit has succeeded. A store that cannot be
// opened or read is logged, reads as defaults and refuses sets: the file is never
// truncated, replaced or written to in that state.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/services/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferences : public Preferences {
public:
    // Opens the store at file, creating it and its folder when missing.
    explicit SqlitePreferences(std::filesystem::path file);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    // False when the store could not be opened or checked; it then reads as defaults.
    bool IsOpen() const { return db != nullptr; }

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void BeginGroup() override;
    void EndGroup() override;

private:
    struct Row {
        bool isInt = false;
        int number = 0;
        std::string text;
    };

    bool Open();
    bool ReadRows();
    void Close();
    const Row* Find(std::string_view key) const;
    // True once committed.
    bool Change(sqlite3_stmt* statement, std::string_view key, std::string_view action);

    std::filesystem::path file;
    sqlite3* db = nullptr;
    sqlite3_stmt* selectStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    std::map<std::string, Row, std::less<>> rows;  // every row of the file, as committed or in the open group
    int groupDepth = 0;                            // BeginGroup calls not yet ended
    bool inTransaction = false;                    // the outermost group's transaction is open
    bool groupFailed = false;                      // a change of the open group failed: none is kept
};

}  // namespace engine
