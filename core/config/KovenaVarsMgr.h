// CKovenaVarsMgr: the process-wide store of named configuration variables
// (doubles, integers and texts) in two tables: the saved table, which is
// loaded from and saved to the configuration-variable file, and the
// memory-only table, which lives as long as the process.
#pragma once

#include <climits>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Map.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Variant.h>

// The table a variable lives in; other values select no table.
enum EVarSaveType { eVarSaveToFile = 0, eVarMemoryOnly = 1 };

// Values are VARIANTs: VT_R8 doubles, VT_INT integers and VT_LPWSTR texts,
// whose `byref` points to a CString that the store owns. A VT_LPWSTR value
// handed to make or set must carry such a CString, made with new; the store
// takes it over (and deletes it when it does not keep it). Names compare
// exactly; a name must not hold '=', which separates the fields of the file.
// The store is meant for the interface thread; only its creation is safe
// against concurrent first callers.
class TRESK_API CKovenaVarsMgr {
public:
    static CKovenaVarsMgr* GetInstance();

    CKovenaVarsMgr();
    ~CKovenaVarsMgr();
    CKovenaVarsMgr(const CKovenaVarsMgr&) = delete;
    CKovenaVarsMgr& operator=(const CKovenaVarsMgr&) = delete;

    // Adds the variable when its name is new in the table: 2; else changes
    // nothing: 1. 0 for a table that does not exist.
    int make(const wchar_t* name, const VARIANT& value, EVarSaveType type);
    int make(const wchar_t* name, const CString& value, EVarSaveType type);
    int make(const wchar_t* name, int value, EVarSaveType type);
    int make(const wchar_t* name, double value, EVarSaveType type);
    // Adds or replaces the variable, whose type may change: 1 (0 for a table
    // that does not exist).
    int set(const wchar_t* name, const VARIANT& value, EVarSaveType type);
    int set(const wchar_t* name, const CString& value, EVarSaveType type);
    int set(const wchar_t* name, int value, EVarSaveType type);
    int set(const wchar_t* name, double value, EVarSaveType type);

    // 1 and the stored VARIANT itself (a text's pointer is the store's).
    // 0, with `value` unchanged, when there is no such variable.
    int get(const wchar_t* name, VARIANT& value, EVarSaveType type);
    // 1 and the value when the variable exists with exactly that type; else 0.
    int get(const wchar_t* name, int& value, EVarSaveType type);
    int get(const wchar_t* name, double& value, EVarSaveType type);
    int get(const wchar_t* name, CString& value, EVarSaveType type);
    // The integer value, or `defaultValue` when there is no integer variable
    // of the name.
    int getInt(const wchar_t* name, EVarSaveType type, int defaultValue = INT_MAX);
    bool getBool(const wchar_t* name, EVarSaveType type, bool defaultValue = false);
    CString getString(const wchar_t* name, EVarSaveType type, const wchar_t* defaultValue = L"");
    // Non-zero when the name is in the table, whatever its type.
    int hasVar(const wchar_t* name, EVarSaveType type);

    // Removes every variable of the table whose name contains `part`
    // (case-sensitive; an empty part matches every name): the number removed.
    int resetVars(const wchar_t* part, EVarSaveType type);
    // Empties both tables.
    void resetVars();

    // Empties both tables, then reads the saved table from the file, which
    // it keeps as the file to save to. 0 when the file cannot be read or has
    // no line at all, else 1.
    int LoadCfgFile(const CString& path);
    // Writes the saved table to the file of the last load, replacing it as a
    // whole. 0, after a message box, when it cannot be written; 0 when no
    // file was loaded; else 1.
    int SaveCfgFile();

private:
    using Table = CMap<CString, const wchar_t*, VARIANT, const VARIANT&>;

    Table* TableOf(EVarSaveType type);
    const VARIANT* Find(const wchar_t* name, EVarSaveType type);

    CString m_configFilePath;
    Table m_savedVars;
    Table m_memoryVars;
};
