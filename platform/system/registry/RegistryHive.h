// Internal to the library. One hive of the registry store: an SQLite
// database in WAL mode, opened when it is first used and again whenever its
// place (RegistryPlaces.h) changes. Keys are rows with their parent, their
// name as written and their folded path; values are rows of their key with
// name, folded name, type and data in the stored form (RegistryValueData.h).
// Every change is one write transaction, so programs sharing the hive never
// see half of one, and every statement binds its parameters.
//
// Key paths are folded paths below the hive's root (RegistryNames.h); the
// root ("") always exists. A hive whose file is missing reads as empty and is
// created, with its folder, by the first write. The file system decides who
// may write: a hive the user may not write refuses changes with
// ERROR_ACCESS_DENIED.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/system/registry/RegistryNames.h>

namespace tresk::registry {

class SqliteDatabase;

struct StoredKeyName {
    std::string name;
    std::string folded;
};

struct StoredValue {
    std::string name;
    std::string folded;
    DWORD type = 0;
    std::string data;
};

class Hive {
public:
    enum class Kind { User, Machine };
    static Hive& Of(Kind kind);

    ~Hive();
    Hive(const Hive&) = delete;
    Hive& operator=(const Hive&) = delete;

    // ERROR_SUCCESS when the key exists, else ERROR_FILE_NOT_FOUND or the
    // store's error.
    DWORD FindKey(const std::string& path);
    // Creates the keys of `relative` below the existing key `base` that are
    // missing; ERROR_FILE_NOT_FOUND when `base` is missing.
    DWORD CreateKey(const std::string& base, const KeyPath& relative, bool& created);
    // Deletes a key with its values; ERROR_ACCESS_DENIED when it has sub-keys
    // or is the root.
    DWORD DeleteKey(const std::string& path);
    // The sub-keys in the order of their folded names; none for a missing key.
    DWORD SubKeys(const std::string& path, std::vector<StoredKeyName>& names);
    // The values in the order of their creation; none for a missing key.
    DWORD Values(const std::string& path, std::vector<StoredValue>& values);
    // Value `index` in that order; ERROR_FILE_NOT_FOUND past the last one.
    DWORD ValueAt(const std::string& path, DWORD index, StoredValue& value);
    // The type and data of a value (its names are not read).
    DWORD QueryValue(const std::string& path, const std::string& foldedName, StoredValue& value);
    // Writes the value into `relative` below `base`, creating the keys that
    // are missing when `create` is true, else failing with
    // ERROR_FILE_NOT_FOUND. An existing value keeps its name and place.
    DWORD SetValue(const std::string& base, const KeyPath& relative, bool create, const StoredValue& value);
    DWORD DeleteValue(const std::string& path, const std::string& foldedName);

    // Whether the file system lets the user write the hive (or create it).
    bool IsWritable() const;

private:
    explicit Hive(Kind kind);
    std::string Place() const;
    // How many times the process was forked off since the first call.
    static unsigned ForksSoFar();
    // The open database, for a change when `forWrite`; ERROR_FILE_NOT_FOUND
    // when a read finds no hive.
    DWORD Connect(bool forWrite, SqliteDatabase*& database);
    DWORD OpenDatabase(const std::string& place, bool forWrite);
    // Runs `reading` on the open database; `withoutHive` when there is none.
    template <typename Reading>
    DWORD Read(DWORD withoutHive, Reading reading);
    // Runs `change` in one write transaction, committed when it succeeds.
    template <typename Change>
    DWORD Write(Change change);

    const Kind m_kind;
    std::mutex m_lock;
    std::string m_place;
    std::unique_ptr<SqliteDatabase> m_database;
    // The forks the process had gone through when it opened the database.
    unsigned m_forks = 0;
};

// Test seam: `hook` runs in every write transaction just before it commits
// (null: none).
TRESK_TESTABLE void SetBeforeCommitHook(void (*hook)());

}  // namespace tresk::registry
