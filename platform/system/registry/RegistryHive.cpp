// The key and value operations of a hive, each one statement or one write
// transaction.
#include <tresk/platform/system/registry/RegistryHive.h>

#include <sqlite3.h>

#include <atomic>

#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/registry/RegistryStoreErrors.h>
#include <tresk/platform/system/registry/SqliteDatabase.h>

namespace tresk::registry {
namespace {

// Finds, lists and changes the keys and values of one hive through SQL statements. The public
// operations pass a lambda to Read or Write, which hold the hive's lock, get the connection from
// Connect and run the lambda on it; Write also wraps it in a transaction that commits only when
// the lambda returns ERROR_SUCCESS. Changes to keys first turn a folded path into a row id, to
// which child keys and values refer. The lock is not recursive, so a lambda must not call a
// locking operation of its own hive.
std::atomic<void (*)()> g_beforeCommit{nullptr};

constexpr const char* kFindKey = "SELECT id FROM registry_keys WHERE path = ?1";
constexpr const char* kInsertKey = "INSERT INTO registry_keys(parent, name, path) VALUES (?1, ?2, ?3)";
constexpr const char* kHasSubKey = "SELECT 1 FROM registry_keys WHERE parent = ?1 LIMIT 1";
constexpr const char* kDeleteKey = "DELETE FROM registry_keys WHERE id = ?1";
// Sub-keys of one parent share the same path prefix, so ordering by the full path orders them by
// their last folded name.
constexpr const char* kSubKeys =
    "SELECT child.name, child.path FROM registry_keys AS parent"
    " JOIN registry_keys AS child ON child.parent = parent.id"
    " WHERE parent.path = ?1 ORDER BY child.path";
// The rowid grows with each insert and an overwritten value keeps its row, so this order is the
// order of creation.
constexpr const char* kValues =
    "SELECT v.name, v.fold, v.type, v.data FROM registry_keys AS k JOIN registry_values AS v ON v.key = k.id"
    " WHERE k.path = ?1 ORDER BY v.rowid";
// Must keep the ordering of kValues, so that an index means the same value in both: index 2 skips
// two rows and reads the third.
constexpr const char* kValueAt =
    "SELECT v.name, v.fold, v.type, v.data FROM registry_keys AS k JOIN registry_values AS v ON v.key = k.id"
    " WHERE k.path = ?1 ORDER BY v.rowid LIMIT 1 OFFSET ?2";
constexpr const char* kQueryValue =
    "SELECT v.type, v.data FROM registry_keys AS k JOIN registry_values AS v ON v.key = k.id"
    " WHERE k.path = ?1 AND v.fold = ?2";
// A name that folds like an existing one hits the unique pair (key, fold). Only type and data are
// then replaced; the first spelling of the name and the rowid stay.
constexpr const char* kSetValue =
    "INSERT INTO registry_values(key, name, fold, type, data) VALUES (?1, ?2, ?3, ?4, ?5)"
    " ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data";
// For a missing key the inner SELECT yields NULL, which equals no key, so nothing is deleted and
// the statement still succeeds.
constexpr const char* kDeleteValue =
    "DELETE FROM registry_values WHERE fold = ?2 AND key = (SELECT id FROM registry_keys WHERE path = ?1)";

// One change of the hive: begun at once for writing, rolled back unless committed.
class WriteTransaction {
public:
    // IMMEDIATE takes SQLite's write lock at the start. What a change looks up before it writes,
    // such as a missing key, therefore cannot be altered by another program in between.
    explicit WriteTransaction(SqliteDatabase& database) : m_database(database) {
        m_result = SqliteQuery(database, "BEGIN IMMEDIATE").Step();
        m_open = m_result == SQLITE_DONE;
    }
    // Runs on every early return after a successful BEGIN. A failed COMMIT leaves m_open set, so
    // the change is rolled back here too.
    ~WriteTransaction() {
        if (m_open) SqliteQuery(m_database, "ROLLBACK").Step();
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    DWORD Begun() const { return ErrorOfResult(m_result); }
    DWORD Commit() {
        // The hook runs with the transaction open and the hive's lock held, so it must not use the
        // same hive from this thread.
        if (void (*hook)() = g_beforeCommit.load()) hook();
        const int result = SqliteQuery(m_database, "COMMIT").Step();
        if (result == SQLITE_DONE) m_open = false;
        return ErrorOfResult(result);
    }

private:
    SqliteDatabase& m_database;
    int m_result;
    bool m_open;
};

// The id of the key at `path`: 0 when it is missing.
DWORD FindKeyId(SqliteDatabase& database, const std::string& path, std::int64_t& id) {
    SqliteQuery query(database, kFindKey);
    query.Bind(1, path);
    const int result = query.Step();
    // A failed query also gives 0, so callers check the returned error before they take 0 for a
    // missing key. Stored ids leave 0 free, as the schema gives the root id 1.
    id = result == SQLITE_ROW ? query.Integer(0) : 0;
    return ErrorOfResult(result);
}

// The id of the key `relative` below `base`, made with the keys above it that
// are missing when `create` is true. Runs inside a write transaction.
DWORD EnsureKey(SqliteDatabase& database, const std::string& base, const KeyPath& relative, bool create,
                std::int64_t& id, bool& created) {
    created = false;
    // Looks for the whole path first, so an existing key costs one query and inserts nothing.
    if (const DWORD error = FindKeyId(database, JoinKeyPaths(base, relative.folded), id); error != ERROR_SUCCESS) {
        return error;
    }
    if (id != 0) return ERROR_SUCCESS;
    if (!create) return ERROR_FILE_NOT_FOUND;
    // The base itself is not created: if it was deleted in the meantime, the call fails instead of
    // bringing it back.
    if (const DWORD error = FindKeyId(database, base, id); error != ERROR_SUCCESS || id == 0) {
        return error != ERROR_SUCCESS ? error : ERROR_FILE_NOT_FOUND;
    }
    // Walks down one name at a time, with `id` as the parent of the next level. For base `a` and
    // relative `b\c` the paths are `a\b` and `a\b\c`; if `a\b` exists, only `c` is inserted, with
    // the id of `a\b` as its parent.
    std::string path = base;
    for (std::size_t level = 0; level < relative.names.size(); ++level) {
        path = JoinKeyPaths(path, relative.foldedNames[level]);
        std::int64_t child = 0;
        if (const DWORD error = FindKeyId(database, path, child); error != ERROR_SUCCESS) return error;
        if (child == 0) {
            SqliteQuery insert(database, kInsertKey);
            // The name goes in as written, for display, and the path goes in folded, for lookup.
            insert.Bind(1, id).Bind(2, relative.names[level]).Bind(3, path);
            if (const int result = insert.Step(); result != SQLITE_DONE) return ErrorOfResult(result);
            // Must be read before another insert on this connection; the hive's lock keeps other
            // threads from making one.
            child = sqlite3_last_insert_rowid(database.Handle());
            created = true;
        }
        id = child;
    }
    return ERROR_SUCCESS;
}

// Expects the columns name, fold, type, data in the order of kValues and kValueAt; kQueryValue
// selects only two and is read separately. The strings are copied because SQLite keeps column
// memory only until the next step.
void ReadValue(const SqliteQuery& query, StoredValue& value) {
    value.name = query.Bytes(0);
    value.folded = query.Bytes(1);
    value.type = static_cast<DWORD>(query.Integer(2));
    value.data = query.Bytes(3);
}

}  // namespace

void SetBeforeCommitHook(void (*hook)()) { g_beforeCommit = hook; }

template <typename Reading>
DWORD Hive::Read(DWORD withoutHive, Reading reading) {
    const std::lock_guard guard(m_lock);
    SqliteDatabase* database;
    if (const DWORD error = Connect(false, database); error != ERROR_SUCCESS) {
        // Only the absence of a hive is replaced. Listings pass ERROR_SUCCESS and so come back
        // empty, while lookups pass ERROR_FILE_NOT_FOUND.
        return error == ERROR_FILE_NOT_FOUND ? withoutHive : error;
    }
    return reading(*database);
}

template <typename Change>
DWORD Hive::Write(Change change) {
    const std::lock_guard guard(m_lock);
    SqliteDatabase* database;
    if (const DWORD error = Connect(true, database); error != ERROR_SUCCESS) return error;
    // Declared after the guard and so destroyed before it: a rollback still runs under the lock.
    WriteTransaction transaction(*database);
    if (const DWORD error = transaction.Begun(); error != ERROR_SUCCESS) return error;
    // Leaving here rolls back everything the change did, including keys EnsureKey made before a
    // later statement failed.
    if (const DWORD error = change(*database); error != ERROR_SUCCESS) return error;
    return transaction.Commit();
}

DWORD Hive::FindKey(const std::string& path) {
    // The root is answered without opening the hive, so it exists even when the file does not.
    if (path.empty()) return ERROR_SUCCESS;
    return Read(ERROR_FILE_NOT_FOUND, [&path](SqliteDatabase& database) {
        std::int64_t id;
        if (const DWORD error = FindKeyId(database, path, id); error != ERROR_SUCCESS) return error;
        return id != 0 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

DWORD Hive::CreateKey(const std::string& base, const KeyPath& relative, bool& created) {
    bool made = false;
    const DWORD error = Write([&](SqliteDatabase& database) {
        std::int64_t id;
        return EnsureKey(database, base, relative, true, id, made);
    });
    // `made` is set before the commit, so it counts only once the commit has succeeded; after a
    // rollback no key was created.
    created = error == ERROR_SUCCESS && made;
    return error;
}

DWORD Hive::DeleteKey(const std::string& path) {
    // Refused before Write, which would otherwise open the hive or even create its file.
    if (path.empty()) return ERROR_ACCESS_DENIED;
    return Write([&path](SqliteDatabase& database) {
        std::int64_t id;
        if (const DWORD error = FindKeyId(database, path, id); error != ERROR_SUCCESS) return error;
        if (id == 0) return ERROR_FILE_NOT_FOUND;
        {
            // One child row is enough to refuse. The inner scope destroys this query before the
            // delete runs.
            SqliteQuery subKey(database, kHasSubKey);
            subKey.Bind(1, id);
            const int result = subKey.Step();
            if (result == SQLITE_ROW) return ERROR_ACCESS_DENIED;
            if (result != SQLITE_DONE) return ErrorOfResult(result);
        }
        // Names only the key's row; its values go with it through ON DELETE CASCADE, which SQLite
        // obeys only while foreign_keys is on for the connection, as PrepareForWriting sets it.
        SqliteQuery remove(database, kDeleteKey);
        remove.Bind(1, id);
        return ErrorOfResult(remove.Step());
    });
}

DWORD Hive::SubKeys(const std::string& path, std::vector<StoredKeyName>& names) {
    names.clear();
    return Read(ERROR_SUCCESS, [&](SqliteDatabase& database) {
        SqliteQuery query(database, kSubKeys);
        query.Bind(1, path);
        int result;
        while ((result = query.Step()) == SQLITE_ROW) {
            // The query gives the full folded path, of which only the last name is kept: `a\b`
            // becomes `b`.
            names.push_back({std::string(query.Bytes(0)), std::string(LastKeyName(query.Bytes(1)))});
        }
        // The loop ends with the result that was not a row, either the normal end or an error.
        // After an error `names` holds what was read so far.
        return ErrorOfResult(result);
    });
}

DWORD Hive::Values(const std::string& path, std::vector<StoredValue>& values) {
    // Cleared before the read, so a missing hive, for which the lambda does not run, also leaves
    // an empty list.
    values.clear();
    return Read(ERROR_SUCCESS, [&](SqliteDatabase& database) {
        SqliteQuery query(database, kValues);
        query.Bind(1, path);
        int result;
        while ((result = query.Step()) == SQLITE_ROW) ReadValue(query, values.emplace_back());
        return ErrorOfResult(result);
    });
}

DWORD Hive::ValueAt(const std::string& path, DWORD index, StoredValue& value) {
    return Read(ERROR_FILE_NOT_FOUND, [&](SqliteDatabase& database) {
        SqliteQuery query(database, kValueAt);
        query.Bind(1, path).Bind(2, static_cast<std::int64_t>(index));
        const int result = query.Step();
        if (result == SQLITE_ROW) ReadValue(query, value);
        // No row means that the key is missing or has no more than `index` values; `value` is then
        // left as it was.
        return result == SQLITE_DONE ? ERROR_FILE_NOT_FOUND : ErrorOfResult(result);
    });
}

DWORD Hive::QueryValue(const std::string& path, const std::string& foldedName, StoredValue& value) {
    return Read(ERROR_FILE_NOT_FOUND, [&](SqliteDatabase& database) {
        SqliteQuery query(database, kQueryValue);
        query.Bind(1, path).Bind(2, foldedName);
        const int result = query.Step();
        if (result == SQLITE_ROW) {
            // The columns here start with the type, and the name fields of `value` keep what the
            // caller had in them.
            value.type = static_cast<DWORD>(query.Integer(0));
            value.data = query.Bytes(1);
        }
        return result == SQLITE_DONE ? ERROR_FILE_NOT_FOUND : ErrorOfResult(result);
    });
}

DWORD Hive::SetValue(const std::string& base, const KeyPath& relative, bool create, const StoredValue& value) {
    return Write([&](SqliteDatabase& database) {
        std::int64_t id;
        bool created;
        // Keys and value share one transaction, so a value that cannot be written leaves no new
        // empty keys behind.
        if (const DWORD error = EnsureKey(database, base, relative, create, id, created); error != ERROR_SUCCESS) {
            return error;
        }
        SqliteQuery write(database, kSetValue);
        write.Bind(1, id).Bind(2, value.name).Bind(3, value.folded).Bind(4, static_cast<std::int64_t>(value.type));
        write.BindBlob(5, value.data);
        return ErrorOfResult(write.Step());
    });
}

DWORD Hive::DeleteValue(const std::string& path, const std::string& foldedName) {
    return Write([&](SqliteDatabase& database) {
        SqliteQuery remove(database, kDeleteValue);
        remove.Bind(1, path).Bind(2, foldedName);
        if (const int result = remove.Step(); result != SQLITE_DONE) return ErrorOfResult(result);
        // Deleting nothing is no error for SQLite, so the row count tells whether the value
        // existed. It must be read before the connection changes anything else.
        return sqlite3_changes(database.Handle()) == 0 ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS;
    });
}

}  // namespace tresk::registry
