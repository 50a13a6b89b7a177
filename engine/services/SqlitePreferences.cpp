/*
 * Serves preferences from a map in memory and writes each change through to an SQLite table.
 * Opening checks the database, prepares the statements and fills the map; if a step fails, the
 * constructor closes everything, and a null db marks the store as unavailable. Setters and deletes
 * go through Change, and touch the map only when it succeeds. Within a group, changes share one
 * transaction, and a failure makes EndGroup roll back and refill the map from the file.
 */
#include "engine/services/SqlitePreferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/OwnFiles.h"

namespace engine {
namespace {

// These must stay equal to the names in the table's CHECK constraint, or inserts are refused.
constexpr const char* KindInt = "int";
constexpr const char* KindText = "text";

// Resets a statement and clears its bindings however the step ended.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the view need not outlive the call.
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Runs a statement that must produce one text row equal to expected (or any row when empty).
bool Pragma(sqlite3* db, const char* sql, std::string_view expected, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    bool ok = false;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        std::string_view got = text ? reinterpret_cast<const char*>(text) : "";
        ok = expected.empty() || got == expected;
        // The text belongs to the statement, so it is copied into the error before
        // sqlite3_finalize frees it.
        if (!ok) error = std::string(sql) + " answered " + std::string(got);
    } else {
        error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return ok;
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::filesystem::path file) : file(std::move(file)) {
    // Open returns at the first failure without releasing anything; Close cleans up from whichever
    // step it reached.
    if (!Open()) Close();
}

SqlitePreferences::~SqlitePreferences() {
    // A group still open here is rolled back by SQLite as the connection closes.
    Close();
}

bool SqlitePreferences::Open() {
    if (file.has_parent_path()) MakeOwnerFolder(file.parent_path());
    // SQLite creates its files 0644 and gives the journal the database's mode: the store is
    // made the owner's alone before SQLite opens it.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // Only the database itself, with the empty suffix, may be created here; the other two are
        // adjusted if they exist. O_NOFOLLOW refuses a symbolic link as the last part of the name.
        const std::string name = file.string() + suffix;
        const int fd =
            open(name.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (*suffix ? 0 : O_CREAT),
                 S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            // The mode given to open counts only for a new file, so an existing one needs this
            // call. The descriptor is closed before SQLite opens the file, because closing one
            // drops the POSIX locks the process holds on that file.
            fchmod(fd, S_IRUSR | S_IWUSR);
            close(fd);
        }
    }
    std::string error;
    auto fail = [&](std::string_view why) {
        LogError("Preferences store " + file.string() + " cannot be used (" + std::string(why) +
                 "); preferences read as defaults and changes are not saved. The file is left as it is.");
        return false;
    };
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, which carries the message and
        // which Close must still release; it is null only when memory ran out.
        return fail(db ? sqlite3_errmsg(db) : "out of memory");
    }
    // Waits up to 1000 ms for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db, 1000);
    // Checked before anything is written, so a damaged file is never touched.
    if (!Pragma(db, "PRAGMA quick_check", "ok", error)) return fail(error);
    if (!Pragma(db, "PRAGMA journal_mode=WAL", "wal", error)) return fail(error);
    // FULL: in WAL mode NORMAL survives a killed process but may lose the last sets on a
    // power cut; preferences are written rarely, so every commit waits for the disk.
    if (sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS preferences ("
                     "key TEXT PRIMARY KEY NOT NULL, "
                     "kind TEXT NOT NULL CHECK (kind IN ('int', 'text')), "
                     "value NOT NULL) WITHOUT ROWID",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errmsg(db));
    }
    const unsigned flags = SQLITE_PREPARE_PERSISTENT;
    if (sqlite3_prepare_v3(db, "SELECT key, kind, value FROM preferences", -1, flags, &selectStatement,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db,
                           "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, flags, &upsertStatement, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db, "DELETE FROM preferences WHERE key = ?1", -1, flags, &deleteStatement,
                           nullptr) != SQLITE_OK) {
        return fail(sqlite3_errmsg(db));
    }
    if (!ReadRows()) return fail(sqlite3_errmsg(db));
    return true;
}

// Adds the table's rows to the map without clearing it first. Any end other than SQLITE_DONE is a
// read error, even if some rows were already stored.
bool SqlitePreferences::ReadRows() {
    ResetOnExit reset{selectStatement};
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(selectStatement)) == SQLITE_ROW) {
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(selectStatement, 0));
        auto kind = reinterpret_cast<const char*>(sqlite3_column_text(selectStatement, 1));
        Row row;
        row.isInt = std::string_view(kind ? kind : "") == KindInt;
        if (row.isInt) {
            row.number = sqlite3_column_int(selectStatement, 2);
        } else {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(selectStatement, 2));
            // The byte count is asked for after the text, so it counts the UTF-8 form, and text
            // with embedded zero bytes keeps its full length.
            row.text.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(selectStatement, 2)));
        }
        rows[key ? key : ""] = std::move(row);
    }
    return rc == SQLITE_DONE;
}

// Works on a store that is only partly open, since SQLite accepts null in both calls. The
// statements go first because sqlite3_close refuses a connection that still has any.
void SqlitePreferences::Close() {
    for (sqlite3_stmt** statement : {&selectStatement, &upsertStatement, &deleteStatement}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db);
    db = nullptr;
    // Drops rows a failed ReadRows may have left, so that a closed store reads as defaults.
    rows.clear();
}

const SqlitePreferences::Row* SqlitePreferences::Find(std::string_view key) const {
    auto found = rows.find(key);
    return found == rows.end() ? nullptr : &found->second;
}

int SqlitePreferences::GetInt(std::string_view key, int defaultValue) const {
    const Row* row = Find(key);
    // The kind must match too: after SetString("a", "5"), GetInt("a", 7) gives 7.
    return row && row->isInt ? row->number : defaultValue;
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const Row* row = Find(key);
    return row && !row->isInt ? row->text : std::string(defaultValue);
}

bool SqlitePreferences::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void SqlitePreferences::SetInt(std::string_view key, int value) {
    // Without a database the statement is null, so binding is skipped and Change logs the refusal.
    // Parameters 2 and 3 are bound here, and Change binds the key as 1.
    if (db) {
        BindText(upsertStatement, 2, KindInt);
        sqlite3_bind_int(upsertStatement, 3, value);
    }
    // In a group this runs before the commit, so reads see the value at once; EndGroup reloads the
    // map if the group fails.
    if (Change(upsertStatement, key, "save")) rows[std::string(key)] = Row{true, value, {}};
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    if (db) {
        BindText(upsertStatement, 2, KindText);
        BindText(upsertStatement, 3, value);
    }
    if (Change(upsertStatement, key, "save")) rows[std::string(key)] = Row{false, 0, std::string(value)};
}

void SqlitePreferences::DeleteKey(std::string_view key) {
    // Deleting an absent key succeeds as well, as the statement then matches no row.
    if (!Change(deleteStatement, key, "delete")) return;
    if (auto found = rows.find(key); found != rows.end()) rows.erase(found);
}

void SqlitePreferences::BeginGroup() {
    // The depth is counted even without a database, so that calls to EndGroup still pair up. Only
    // the step from 0 to 1 begins a transaction.
    if (groupDepth++ > 0 || !db) return;
    groupFailed = false;
    // IMMEDIATE: the write lock is taken now, so the commit cannot fail for a busy reader.
    inTransaction = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!inTransaction)
        LogError("Preferences store " + file.string() + ": cannot group changes (" + sqlite3_errmsg(db) +
                 "); each is saved on its own.");
}

void SqlitePreferences::EndGroup() {
    // An unmatched call is ignored, and an inner one (2 to 1) only lowers the depth. If the
    // transaction never began, each change was already saved on its own and nothing is left to
    // commit.
    if (groupDepth == 0 || --groupDepth > 0 || !inTransaction) return;
    inTransaction = false;
    // A failed change skips the COMMIT, which would otherwise keep the changes that did succeed.
    if (!groupFailed && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    LogError("Preferences store " + file.string() + ": a group of changes is not saved (" +
             sqlite3_errmsg(db) + "); none of them is kept.");
    // The result is ignored, as SQLite may already have ended the transaction itself.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    // What is read again matches what the file holds.
    rows.clear();
    if (!ReadRows())
        LogError("Preferences store " + file.string() + " cannot be read back after the failure.");
}

bool SqlitePreferences::Change(sqlite3_stmt* statement, std::string_view key, std::string_view action) {
    if (!db) {
        LogError("Preferences store " + file.string() + " is not available: cannot " + std::string(action) +
                 " \"" + std::string(key) + "\".");
        return false;
    }
    // Once a change of the group failed, SQLite may have rolled the group back already: the rest
    // would be saved one by one, so none is tried.
    if (inTransaction && (groupFailed || sqlite3_get_autocommit(db))) {
        // Autocommit being on again means that SQLite has ended the transaction; noting it makes
        // EndGroup take the failure path.
        groupFailed = true;
        return false;
    }
    // Resets the statement on both returns below, but only after the error message has been read.
    ResetOnExit reset{statement};
    BindText(statement, 1, key);
    // Outside a group SQLite commits within this step, so SQLITE_DONE means the change is durable;
    // inside one it is only part of the open transaction.
    if (sqlite3_step(statement) != SQLITE_DONE) {
        LogError("Preferences store " + file.string() + ": cannot " + std::string(action) + " \"" +
                 std::string(key) + "\" (" + sqlite3_errmsg(db) + ").");
        if (inTransaction) groupFailed = true;
        return false;
    }
    return true;
}

}  // namespace engine
