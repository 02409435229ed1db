// SQLite results as the registry's error numbers.
#include <tresk/platform/system/registry/RegistryStoreErrors.h>

#include <sqlite3.h>

#include <tresk/platform/system/LastError.h>

namespace tresk::registry {

// Reduces a SQLite result to one of a few registry error numbers, grouping the results that mean
// the same to a caller; a code without a case here counts as an I/O failure.
DWORD ErrorOfResult(int result) {
    // The low byte is the primary code, so extended codes join their group: 517 & 0xFF is 5,
    // SQLITE_BUSY.
    switch (result & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return ERROR_SUCCESS;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
        return ERROR_ACCESS_DENIED;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ERROR_BUSY;
    case SQLITE_NOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case SQLITE_FULL:
        return ERROR_DISK_FULL;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
        return ERROR_REGISTRY_CORRUPT;
    default:
        return ERROR_REGISTRY_IO_FAILED;
    }
}

}  // namespace tresk::registry
