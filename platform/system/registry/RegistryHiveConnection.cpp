// Opening a hive: its place, the creation of its file and folder, the
// connection's settings and the schema.
#include <tresk/platform/system/registry/RegistryHive.h>

#include <fcntl.h>
#include <pthread.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include <tresk/platform/system/FileDescriptor.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/registry/RegistryPlaces.h>
#include <tresk/platform/system/registry/RegistryStoreErrors.h>
#include <tresk/platform/system/registry/SqliteDatabase.h>

namespace tresk::registry {
namespace {

constexpr int kSchemaVersion = 1;
// Writers wait this long for one another before a change fails with ERROR_BUSY.
constexpr int kBusyTimeoutMilliseconds = 10000;

constexpr const char* kSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS registry_keys ("
    "  id INTEGER PRIMARY KEY,"
    "  parent INTEGER REFERENCES registry_keys(id),"
    "  name TEXT NOT NULL,"
    "  path TEXT NOT NULL UNIQUE);"
    "CREATE INDEX IF NOT EXISTS registry_keys_by_parent ON registry_keys(parent, path);"
    "CREATE TABLE IF NOT EXISTS registry_values ("
    "  key INTEGER NOT NULL REFERENCES registry_keys(id) ON DELETE CASCADE,"
    "  name TEXT NOT NULL,"
    "  fold TEXT NOT NULL,"
    "  type INTEGER NOT NULL,"
    "  data BLOB NOT NULL,"
    "  UNIQUE (key, fold));"
    "INSERT OR IGNORE INTO registry_keys(id, parent, name, path) VALUES (1, NULL, '', '');"
    "PRAGMA user_version = 1;"
    "COMMIT;";

std::string FolderOf(const std::string& place) {
    const std::size_t separator = place.rfind('/');
    if (separator == std::string::npos) return ".";
    return separator == 0 ? "/" : place.substr(0, separator);
}

bool Exists(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0;
}

// Makes the folder and the folders above it that are missing.
DWORD MakeFolders(const std::string& folder, mode_t mode) {
    if (folder.empty() || Exists(folder)) return ERROR_SUCCESS;
    if (const DWORD error = MakeFolders(FolderOf(folder), mode); error != ERROR_SUCCESS) return error;
    if (::mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) return errors::FromErrno(errno);
    return ERROR_SUCCESS;
}

// The schema version of the file; -1 when it cannot be read.
int SchemaVersion(SqliteDatabase& database) {
    SqliteQuery query(database, "PRAGMA user_version");
    return query.Step() == SQLITE_ROW ? static_cast<int>(query.Integer(0)) : -1;
}

// Puts the file into WAL mode, which it keeps. The switch needs the file to
// itself and does not wait for other connections, so it is tried again
// while they hold it, as long as writers wait for one another.
DWORD SwitchToWal(SqliteDatabase& database) {
    constexpr int kRetryMilliseconds = 10;
    for (int waited = 0;; waited += kRetryMilliseconds) {
        const int result = SqliteQuery(database, "PRAGMA journal_mode = WAL").Step();
        if (result == SQLITE_ROW) return ERROR_SUCCESS;
        if ((result != SQLITE_BUSY && result != SQLITE_LOCKED) || waited >= kBusyTimeoutMilliseconds) {
            return ErrorOfResult(result);
        }
        sqlite3_sleep(kRetryMilliseconds);
    }
}

DWORD CreateSchema(SqliteDatabase& database) {
    const int result = database.Execute(kSchema);
    if (result != SQLITE_OK) database.Execute("ROLLBACK");
    return ErrorOfResult(result);
}

// Makes a new hive in WAL mode with its schema under a name of its own, then
// links it to its place, so other programs only ever find a complete hive;
// when one of them made the hive first, its hive stays. The user's hive is
// readable only by the user, the machine's by everyone.
DWORD CreateHive(const std::string& place, Hive::Kind kind) {
    const bool user = kind == Hive::Kind::User;
    if (const DWORD error = MakeFolders(FolderOf(place), user ? 0700 : 0755); error != ERROR_SUCCESS) return error;
    std::string fresh = place + ".new-XXXXXX";
    {
        files::FileDescriptor file(::mkostemp(fresh.data(), O_CLOEXEC));
        if (!file.IsOpen()) return errors::FromErrno(errno);
        if (!user && ::fchmod(file.Get(), 0644) != 0) {
            const int error = errno;
            ::unlink(fresh.c_str());
            return errors::FromErrno(error);
        }
    }
    DWORD error = ERROR_SUCCESS;
    {
        int result = SQLITE_OK;
        const std::unique_ptr<SqliteDatabase> database =
            SqliteDatabase::Open(fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, result);
        error = database ? SwitchToWal(*database) : ErrorOfResult(result);
        if (error == ERROR_SUCCESS) error = CreateSchema(*database);
    }
    if (error == ERROR_SUCCESS && ::link(fresh.c_str(), place.c_str()) != 0 && errno != EEXIST) {
        error = errors::FromErrno(errno);
    }
    ::unlink(fresh.c_str());
    return error;
}

DWORD PrepareForWriting(SqliteDatabase& database) {
    const int version = SchemaVersion(database);
    if (version < 0 || version > kSchemaVersion) return ERROR_REGISTRY_CORRUPT;
    if (const DWORD error = SwitchToWal(database); error != ERROR_SUCCESS) return error;
    // The log and its index stay when the last connection closes, so users
    // who may only read the machine's hive can still open it.
    int persist = 1;
    sqlite3_file_control(database.Handle(), "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    // The log is cut back to a megabyte after each checkpoint.
    if (const int result =
            database.Execute("PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON; PRAGMA journal_size_limit = 1048576");
        result != SQLITE_OK) {
        return ErrorOfResult(result);
    }
    return version == kSchemaVersion ? ERROR_SUCCESS : CreateSchema(database);
}

// How many times this process is a forked child of the process before it.
std::atomic<unsigned> g_forks{0};

void CountFork() { g_forks.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

unsigned Hive::ForksSoFar() {
    static const bool counting = ::pthread_atfork(nullptr, nullptr, CountFork) == 0;
    static_cast<void>(counting);
    return g_forks.load(std::memory_order_relaxed);
}

Hive& Hive::Of(Kind kind) {
    static Hive user(Kind::User);
    static Hive machine(Kind::Machine);
    return kind == Kind::User ? user : machine;
}

Hive::Hive(Kind kind) : m_kind(kind) {}

Hive::~Hive() = default;

std::string Hive::Place() const { return m_kind == Kind::User ? UserHivePlace() : MachineHivePlace(); }

bool Hive::IsWritable() const {
    const std::string place = Place();
    if (place.empty()) return false;
    if (Exists(place)) return ::access(place.c_str(), W_OK) == 0;
    std::string folder = FolderOf(place);
    while (!Exists(folder)) folder = FolderOf(folder);
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

DWORD Hive::OpenDatabase(const std::string& place, bool forWrite) {
    if (!Exists(place)) {
        if (!forWrite) return ERROR_FILE_NOT_FOUND;
        if (const DWORD error = CreateHive(place, m_kind); error != ERROR_SUCCESS) return error;
    }
    const bool writable = ::access(place.c_str(), W_OK) == 0;
    if (forWrite && !writable) return ERROR_ACCESS_DENIED;
    int result = SQLITE_OK;
    const int flags = (writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
    std::unique_ptr<SqliteDatabase> database = SqliteDatabase::Open(place, flags, result);
    if (!database) return ErrorOfResult(result);
    sqlite3_busy_timeout(database->Handle(), kBusyTimeoutMilliseconds);
    if (writable) {
        if (const DWORD error = PrepareForWriting(*database); error != ERROR_SUCCESS) return error;
    } else {
        // A hive nobody has written yet reads as empty; it is looked at again
        // at the next call.
        const int version = SchemaVersion(*database);
        if (version < 0 || version > kSchemaVersion) return ERROR_REGISTRY_CORRUPT;
        if (version == 0) return ERROR_FILE_NOT_FOUND;
    }
    m_database = std::move(database);
    m_place = place;
    m_forks = ForksSoFar();
    return ERROR_SUCCESS;
}

DWORD Hive::Connect(bool forWrite, SqliteDatabase*& database) {
    database = nullptr;
    const std::string place = Place();
    if (place.empty()) return forWrite ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND;
    // A connection must not be used, nor closed, in a child the process forked:
    // the child leaves its parent's connection alone and opens its own.
    if (m_database && m_forks != ForksSoFar()) static_cast<void>(m_database.release());
    if (m_database && (place != m_place || (forWrite && m_database->IsReadOnly()))) m_database.reset();
    if (!m_database) {
        if (const DWORD error = OpenDatabase(place, forWrite); error != ERROR_SUCCESS) return error;
    }
    database = m_database.get();
    return ERROR_SUCCESS;
}

}  // namespace tresk::registry
