// Internal to the library. A small owner of one SQLite connection with its
// prepared statements, which it keeps for reuse, and of the statements' use:
// parameters are always bound, never written into the SQL text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace tresk::registry {

class SqliteDatabase {
public:
    // Opens the database file `place` (SQLITE_OPEN_... flags); null with the
    // SQLite result in `result` when it cannot be opened.
    static std::unique_ptr<SqliteDatabase> Open(const std::string& place, int flags, int& result);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    sqlite3* Handle() const { return m_database; }
    // Runs SQL text without parameters (pragmas, the schema); the SQLite result.
    int Execute(const char* sql);
    // The prepared statement of `sql`, a text that lives for the process;
    // null with the SQLite result in `result` when it does not prepare.
    sqlite3_stmt* Prepared(const char* sql, int& result);
    bool IsReadOnly() const;

private:
    explicit SqliteDatabase(sqlite3* database) : m_database(database) {}

    sqlite3* m_database;
    std::unordered_map<const char*, sqlite3_stmt*> m_statements;
};

// One use of a prepared statement: binds its parameters, steps it and reads
// its columns; the statement is reset and its bindings cleared at the end.
class SqliteQuery {
public:
    SqliteQuery(SqliteDatabase& database, const char* sql);
    ~SqliteQuery();
    SqliteQuery(const SqliteQuery&) = delete;
    SqliteQuery& operator=(const SqliteQuery&) = delete;

    // The result of preparing (SQLITE_OK) or of the first failed bind.
    int Status() const { return m_status; }
    // Parameters are counted from 1.
    SqliteQuery& Bind(int index, std::string_view text);
    SqliteQuery& BindBlob(int index, std::string_view bytes);
    SqliteQuery& Bind(int index, std::int64_t number);
    // SQLITE_ROW, SQLITE_DONE or an error; an earlier failure is given again.
    int Step();

    std::int64_t Integer(int column) const;
    // Text and blob columns as bytes; valid until the next step.
    std::string_view Bytes(int column) const;

private:
    void Keep(int result);

    sqlite3_stmt* m_statement = nullptr;
    int m_status;
};

}  // namespace tresk::registry
