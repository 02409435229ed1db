// A value read and a value write through CRegUtil against the same read and
// write as SQLite prepared statements on the same hive file, with the same
// connection settings.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <tresk/core/registry/RegUtil.h>

namespace {

// Both sides read and write one value in a hive file that Hive creates and fills first. One side
// goes through CRegUtil, the other through RawHive, which keeps a single connection and its
// prepared statements for the whole run. SharedRawHive relies on SharedHive, so the file and its
// key exist before the raw connection opens, whichever benchmark comes first. The read benchmarks
// check the value once after the loop, the write benchmarks check each round.
constexpr const wchar_t* kKey = L"Software\\Firm\\App";
constexpr const wchar_t* kName = L"Name";
// The stored forms of the key path and the value name: folded, UTF-8.
constexpr const char* kStoredPath = "software\\firm\\app";
constexpr const char* kStoredName = "name";
constexpr const wchar_t kText[] = L"C:\\Projekte\\Rohrnetz\\Berechnung 2024";

// Goes from the path to the key's id and from there to the value. Read() takes the data by its
// position, column 1, so the order of the selected columns matters.
constexpr const char* kRead =
    "SELECT v.type, v.data FROM registry_keys AS k JOIN registry_values AS v ON v.key = k.id"
    " WHERE k.path = ?1 AND v.fold = ?2";
constexpr const char* kFindKey = "SELECT id FROM registry_keys WHERE path = ?1";
// The conflict clause needs a unique index on (key, fold). Writing an existing value replaces its
// type and data but keeps the name as first spelled.
constexpr const char* kWrite =
    "INSERT INTO registry_values(key, name, fold, type, data) VALUES (?1, ?2, ?3, ?4, ?5)"
    " ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data";

// The user's hive in a folder of its own, holding the value both sides read.
class Hive {
public:
    Hive() {
        // mkdtemp overwrites the X's in place, so it needs a modifiable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "tresk-bench-XXXXXX").string();
        m_folder = ::mkdtemp(pattern.data());
        m_file = m_folder + "/registry.db";
        ::setenv("TRESK_USER_REGISTRY", m_file.c_str(), 1);
        // Besides the value to read, this creates the key that RawHive::Write looks up and does
        // not create itself.
        CRegUtil::WriteProfileStringCurUser(kText, kKey, kName);
    }
    ~Hive() { std::filesystem::remove_all(m_folder); }
    const std::string& File() const { return m_file; }

private:
    std::string m_folder;
    std::string m_file;
};

Hive& SharedHive() {
    static Hive hive;
    return hive;
}

// A raw connection to the hive with the store's settings and statements.
class RawHive {
public:
    RawHive() {
        // Without SQLITE_OPEN_CREATE the file must already exist, which the call to SharedHive()
        // ensures. That call also completes the hive first, so at exit this connection closes
        // before the folder is removed. NOMUTEX means that only one thread at a time may use the
        // connection.
        sqlite3_open_v2(SharedHive().File().c_str(), &m_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        // CRegUtil works on the same file, so a lock held there is awaited for up to 10 seconds
        // instead of failing at once.
        sqlite3_busy_timeout(m_database, 10000);
        // Both settings belong to a connection, not to the file, so they have to be made here
        // again.
        sqlite3_exec(m_database, "PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
        for (auto [sql, statement] : {std::pair{kRead, &m_read}, std::pair{kFindKey, &m_findKey},
                                      std::pair{kWrite, &m_write}, std::pair{"BEGIN IMMEDIATE", &m_begin},
                                      std::pair{"COMMIT", &m_commit}}) {
            sqlite3_prepare_v3(m_database, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        }
    }
    ~RawHive() {
        // Statements go before their connection: sqlite3_close_v2 would put off the closing while
        // one remained.
        for (sqlite3_stmt* statement : {m_read, m_findKey, m_write, m_begin, m_commit}) sqlite3_finalize(statement);
        sqlite3_close_v2(m_database);
    }

    std::string Read() {
        sqlite3_bind_text(m_read, 1, kStoredPath, -1, SQLITE_STATIC);
        sqlite3_bind_text(m_read, 2, kStoredName, -1, SQLITE_STATIC);
        std::string data;
        if (sqlite3_step(m_read) == SQLITE_ROW) {
            // Copied before the reset, which ends the life of the column's memory. Without a row
            // the string stays empty, which the benchmark reports as an error.
            data.assign(static_cast<const char*>(sqlite3_column_blob(m_read, 1)),
                        static_cast<std::size_t>(sqlite3_column_bytes(m_read, 1)));
        }
        sqlite3_reset(m_read);
        return data;
    }

    bool Write(const std::string& data) {
        // BEGIN IMMEDIATE takes the write lock at once, so no other writer can come between
        // finding the key and writing the value.
        Step(m_begin);
        sqlite3_bind_text(m_findKey, 1, kStoredPath, -1, SQLITE_STATIC);
        const bool found = sqlite3_step(m_findKey) == SQLITE_ROW;
        const sqlite3_int64 key = found ? sqlite3_column_int64(m_findKey, 0) : 0;
        sqlite3_reset(m_findKey);
        sqlite3_bind_int64(m_write, 1, key);
        sqlite3_bind_text(m_write, 2, "Name", -1, SQLITE_STATIC);
        sqlite3_bind_text(m_write, 3, kStoredName, -1, SQLITE_STATIC);
        sqlite3_bind_int(m_write, 4, 1);
        // SQLITE_STATIC makes SQLite use the caller's bytes without a copy; they must stay
        // unchanged until the statement has run.
        sqlite3_bind_blob(m_write, 5, data.data(), static_cast<int>(data.size()), SQLITE_STATIC);
        const bool written = found && Step(m_write);
        // The commit comes first in the condition so that the transaction ends even when the key
        // was missing or the write failed.
        return Step(m_commit) && written;
    }

private:
    // For statements that return no rows, where SQLITE_DONE means success. The reset makes the
    // statement ready for its next use.
    static bool Step(sqlite3_stmt* statement) {
        const int result = sqlite3_step(statement);
        sqlite3_reset(statement);
        return result == SQLITE_DONE;
    }

    sqlite3* m_database = nullptr;
    sqlite3_stmt* m_read = nullptr;
    sqlite3_stmt* m_findKey = nullptr;
    sqlite3_stmt* m_write = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
};

RawHive& SharedRawHive() {
    static RawHive raw;
    return raw;
}

void BM_ValueRead_Tresk(benchmark::State& state) {
    // Makes sure the hive exists before timing starts; the returned reference is not needed.
    SharedHive();
    CString text;
    for (auto _ : state) {
        CRegUtil::GetProfileStringCurUser(text, kKey, kName);
        benchmark::DoNotOptimize(text);
    }
    if (text != kText) state.SkipWithError("the value did not read");
}
BENCHMARK(BM_ValueRead_Tresk);

void BM_ValueRead_SQLite(benchmark::State& state) {
    RawHive& raw = SharedRawHive();
    std::string data;
    for (auto _ : state) {
        data = raw.Read();
        benchmark::DoNotOptimize(data);
    }
    if (data.empty()) state.SkipWithError("the value did not read");
}
BENCHMARK(BM_ValueRead_SQLite);

void BM_ValueWrite_Tresk(benchmark::State& state) {
    SharedHive();
    for (auto _ : state) {
        if (!CRegUtil::WriteProfileStringCurUser(kText, kKey, kName)) state.SkipWithError("the value was not written");
    }
}
BENCHMARK(BM_ValueWrite_Tresk);

void BM_ValueWrite_SQLite(benchmark::State& state) {
    RawHive& raw = SharedRawHive();
    // The stored form of the text: UTF-8 with its terminator.
    const std::string data = std::string("C:\\Projekte\\Rohrnetz\\Berechnung 2024") + '\0';
    for (auto _ : state) {
        if (!raw.Write(data)) state.SkipWithError("the value was not written");
    }
}
BENCHMARK(BM_ValueWrite_SQLite);

}  // namespace
