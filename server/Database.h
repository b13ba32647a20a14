#pragma once
// The local backend's SQLite file: one connection, prepared statements only, a schema version. A file
// that is corrupt, or of an unknown or newer schema, is refused and left exactly as it was.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Statement {
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, const std::string& value);
    Statement& BindNull(int index);
    // True while a row is available; false once done.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3* m_Db;
    sqlite3_stmt* m_Statement = nullptr;
};

class Database {
public:
    static constexpr int kSchemaVersion = 1;

    // Opens the file, or creates it (readable by its owner only) with the current schema.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return m_Db; }

    // One transaction per call: the write lock is taken at its start.
    void Begin();
    void Commit();
    void Rollback();

    // A value of the meta table.
    std::optional<std::string> Meta(const std::string& key);
    void SetMeta(const std::string& key, const std::string& value);

private:
    void CreateSchema();
    void CheckExisting(const std::filesystem::path& file);

    sqlite3* m_Db = nullptr;
};

}  // namespace server
