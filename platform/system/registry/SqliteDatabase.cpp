// The SQLite connection and statement owners of the registry store.
#include <tresk/platform/system/registry/SqliteDatabase.h>

#include <sqlite3.h>

namespace tresk::registry {

// Opens a connection, caches its prepared statements and wraps each use of one in a SqliteQuery
// that binds, steps, reads and finally resets it. A query borrows its statement, so it must end
// before the database does, and two live queries on the same SQL pointer would disturb each other.
// Bound text and bytes are not copied and must stay alive while the query uses them.
std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& place, int flags, int& result) {
    sqlite3* database = nullptr;
    result = sqlite3_open_v2(place.c_str(), &database, flags, nullptr);
    if (result != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, and it has to be closed;
        // closing null does nothing.
        sqlite3_close_v2(database);
        return nullptr;
    }
    sqlite3_extended_result_codes(database, 0);
    return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(database));
}

SqliteDatabase::~SqliteDatabase() {
    for (const auto& [sql, statement] : m_statements) sqlite3_finalize(statement);
    sqlite3_close_v2(m_database);
}

int SqliteDatabase::Execute(const char* sql) { return sqlite3_exec(m_database, sql, nullptr, nullptr, nullptr); }

sqlite3_stmt* SqliteDatabase::Prepared(const char* sql, int& result) {
    // The key is the pointer, not the characters: equal texts at two addresses are prepared twice.
    if (const auto found = m_statements.find(sql); found != m_statements.end()) {
        result = SQLITE_OK;
        return found->second;
    }
    sqlite3_stmt* statement = nullptr;
    result = sqlite3_prepare_v3(m_database, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (result != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    m_statements.emplace(sql, statement);
    return statement;
}

bool SqliteDatabase::IsReadOnly() const { return sqlite3_db_readonly(m_database, "main") == 1; }

SqliteQuery::SqliteQuery(SqliteDatabase& database, const char* sql) {
    m_statement = database.Prepared(sql, m_status);
}

SqliteQuery::~SqliteQuery() {
    if (!m_statement) return;
    // A stepped statement must be reset before it can be bound again; clearing then drops the
    // pointers into the caller's memory.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

void SqliteQuery::Keep(int result) {
    // The first failure stays, so a chain of binds can be checked once, at Step.
    if (m_status == SQLITE_OK && result != SQLITE_OK) m_status = result;
}

SqliteQuery& SqliteQuery::Bind(int index, std::string_view text) {
    if (m_statement) Keep(sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
    return *this;
}

SqliteQuery& SqliteQuery::BindBlob(int index, std::string_view bytes) {
    // An empty blob is still a blob, never NULL.
    if (m_statement) Keep(sqlite3_bind_blob64(m_statement, index, bytes.empty() ? "" : bytes.data(), bytes.size(), SQLITE_STATIC));
    return *this;
}

SqliteQuery& SqliteQuery::Bind(int index, std::int64_t number) {
    if (m_statement) Keep(sqlite3_bind_int64(m_statement, index, number));
    return *this;
}

int SqliteQuery::Step() {
    if (m_status != SQLITE_OK) return m_status;
    return sqlite3_step(m_statement);
}

std::int64_t SqliteQuery::Integer(int column) const { return sqlite3_column_int64(m_statement, column); }

std::string_view SqliteQuery::Bytes(int column) const {
    // The blob is fetched before its size, so that both describe the same form of the value. NULL
    // and a zero-length blob both give an empty view.
    const void* bytes = sqlite3_column_blob(m_statement, column);
    const int size = sqlite3_column_bytes(m_statement, column);
    return bytes ? std::string_view(static_cast<const char*>(bytes), static_cast<std::size_t>(size)) : std::string_view();
}

}  // namespace tresk::registry
