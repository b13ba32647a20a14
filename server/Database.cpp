/*
 * Wraps one SQLite connection and its prepared statements, and turns failures to open, prepare or
 * step into StoreError. Opening either creates the file with its schema or checks an existing one
 * before the object can be used. A Statement is prepared on construction, bound, stepped and
 * finalised by its destructor, so short ones live as temporaries within one expression.
 * Transactions are ordinary statements that the caller must pair.
 */
#include "server/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <system_error>

namespace server {
namespace {

// The schema, one statement at a time (each runs as a prepared statement).
constexpr const char* kSchema[] = {
    "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE players(id TEXT PRIMARY KEY, created INTEGER NOT NULL, last_login INTEGER, "
    "banned INTEGER NOT NULL DEFAULT 0, display_name TEXT NOT NULL DEFAULT '', record TEXT NOT NULL)",
    // kind: "device" (the identifier as it is), "custom" (a keyed hash), "google" (the platform user id)
    "CREATE TABLE identities(kind TEXT NOT NULL, value TEXT NOT NULL, player_id TEXT NOT NULL REFERENCES players(id), "
    "added INTEGER NOT NULL, expires INTEGER, PRIMARY KEY(kind, value))",
    "CREATE INDEX identities_by_player ON identities(player_id, kind, added)",
    "CREATE TABLE tickets(hash TEXT PRIMARY KEY, player_id TEXT NOT NULL REFERENCES players(id), expires INTEGER NOT NULL)",
    "CREATE INDEX tickets_by_player ON tickets(player_id)",
    "CREATE TABLE title_data(position INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE, value TEXT NOT NULL)",
    "CREATE TABLE catalog_items(version TEXT NOT NULL, position INTEGER NOT NULL, item TEXT NOT NULL, "
    "PRIMARY KEY(version, position))",
    "CREATE TABLE events(id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL, time INTEGER NOT NULL, "
    "name TEXT NOT NULL, body TEXT NOT NULL)",
};
// Must name tables that kSchema creates, because CheckExisting refuses a file lacking one of them.
// The auth_codes table, added at start-up elsewhere, is left out so that files without it still
// open.
constexpr const char* kTables[] = {"meta", "players", "identities", "tickets", "title_data", "catalog_items", "events"};

}  // namespace

Statement::Statement(sqlite3* db, const char* sql) : m_Db(db) {
    // When preparing fails SQLite leaves the statement null, so nothing leaks although the
    // destructor does not run after this throw.
    if (sqlite3_prepare_v2(db, sql, -1, &m_Statement, nullptr) != SQLITE_OK) {
        throw StoreError(std::string("database: ") + sqlite3_errmsg(db));
    }
}

Statement::~Statement() { sqlite3_finalize(m_Statement); }

Statement& Statement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(m_Statement, index, value);
    return *this;
}

Statement& Statement::Bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be gone before Step
    // runs.
    sqlite3_bind_text(m_Statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::BindNull(int index) {
    sqlite3_bind_null(m_Statement, index);
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(m_Statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Any other code ends here, including SQLITE_BUSY once the busy timeout has run out.
    throw StoreError(std::string("database: ") + sqlite3_errmsg(m_Db));
}

void Statement::Run() {
    while (Step()) {
    }
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(m_Statement, column); }

std::string Statement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(m_Statement, column);
    // A NULL column becomes an empty string, and IsNull tells the two apart. Columns count from 0,
    // unlike parameters.
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(m_Statement, column))
                : std::string();
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(m_Statement, column) == SQLITE_NULL; }

Database::Database(const std::filesystem::path& file) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    if (!exists) {
        // Created here, owner-only, before the library opens it: it holds device identifiers.
        const int fd = ::open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0) throw StoreError("database: cannot create " + file.filename().string());
        ::close(fd);
    }
    // SQLITE_OPEN_CREATE is left out, so the library cannot create the file with permissions of
    // its own. FULLMUTEX lets several threads use the one connection.
    if (sqlite3_open_v2(file.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed;
        // it is null when SQLite could not allocate one.
        const std::string why = m_Db ? sqlite3_errmsg(m_Db) : "out of memory";
        sqlite3_close(m_Db);
        m_Db = nullptr;
        throw StoreError("database: cannot open " + file.filename().string() + ": " + why);
    }
    sqlite3_busy_timeout(m_Db, 5000);
    try {
        if (exists) {
            CheckExisting(file);
        } else {
            CreateSchema();
        }
    } catch (...) {
        // A constructor that throws gets no destructor call, so the connection has to be closed
        // here.
        sqlite3_close(m_Db);
        m_Db = nullptr;
        throw;
    }
}

Database::~Database() { sqlite3_close(m_Db); }

void Database::CheckExisting(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    try {
        // SQLite reads the file lazily, so a file that is no database may open without error and
        // first fail here. The empty StoreError below sends a bad check result through the same
        // message.
        Statement check(m_Db, "PRAGMA quick_check");
        if (!check.Step() || check.Text(0) != "ok") throw StoreError("");
    } catch (const StoreError&) {
        throw StoreError("database: " + name + " is corrupt or not a database; it is left as it is");
    }
    Statement version(m_Db, "PRAGMA user_version");
    version.Step();
    const std::int64_t found = version.Int(0);
    Statement count(m_Db, "SELECT count(*) FROM sqlite_master");
    count.Step();
    const std::int64_t objects = count.Int(0);
    // user_version is 0 until it is set. Version 0 with no objects means nothing was built yet;
    // version 0 with tables belongs to something else and is refused further down.
    if (found == 0 && objects == 0) {
        CreateSchema();  // an empty file of ours (created, then stopped before the schema)
        return;
    }
    if (found > kSchemaVersion) {
        throw StoreError("database: " + name + " has schema " + std::to_string(found) + ", newer than this server's " +
                         std::to_string(kSchemaVersion) + "; it is left as it is");
    }
    if (found != kSchemaVersion) throw StoreError("database: " + name + " has an unknown schema; it is left as it is");
    for (const char* table : kTables) {
        Statement has(m_Db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
        has.Bind(1, std::string(table));
        has.Step();
        if (has.Int(0) != 1) throw StoreError("database: " + name + " has an unknown schema; it is left as it is");
    }
}

void Database::CreateSchema() {
    // Tables and version number go in together or not at all, so an interrupted start leaves an
    // empty file that CheckExisting can finish.
    Begin();
    try {
        for (const char* sql : kSchema) Statement(m_Db, sql).Run();
        Statement(m_Db, "PRAGMA user_version = 1").Run();
        Commit();
    } catch (...) {
        Rollback();
        throw;
    }
}

void Database::Begin() { Statement(m_Db, "BEGIN IMMEDIATE").Run(); }
void Database::Commit() { Statement(m_Db, "COMMIT").Run(); }
void Database::Rollback() {
    // SQLite rolls back by itself after some errors. A second ROLLBACK would then throw and hide
    // the error that caused it.
    if (!sqlite3_get_autocommit(m_Db)) Statement(m_Db, "ROLLBACK").Run();
}

std::optional<std::string> Database::Meta(const std::string& key) {
    Statement query(m_Db, "SELECT value FROM meta WHERE key = ?1");
    query.Bind(1, key);
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
}

void Database::SetMeta(const std::string& key, const std::string& value) {
    Statement(m_Db, "INSERT INTO meta(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value")
        .Bind(1, key)
        .Bind(2, value)
        .Run();
}

}  // namespace server
