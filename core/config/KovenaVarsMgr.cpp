// The variable store and its tables.
#include <tresk/core/config/KovenaVarsMgr.h>

#include <vector>

#include <tresk/platform/base/TypedArrays.h>

#include <tresk/core/config/ConfigFile.h>

namespace {

// Keeps variables in two hash tables by name; TableOf picks the one a call works on, and a type
// without a table makes the call fail. The typed make and set overloads wrap their value in a
// VARIANT and pass it to the VARIANT overload, which changes the table. A text is a CString on the
// heap owned through byref, so a path that drops or replaces a value must go through ReleaseText.
// LoadCfgFile empties both tables and refills the saved one through make. SaveCfgFile copies that
// table into plain records for the writer and needs the path an earlier LoadCfgFile stored.
constexpr UINT kBucketsOfLoadedTables = 311;

bool IsText(const VARIANT& value) { return value.vt == VT_LPWSTR; }

// Call it only after IsText has held; for the number variants made here byref is not set.
CString* TextOf(const VARIANT& value) { return static_cast<CString*>(value.byref); }

// Deletes the text a value owns, unless `kept` is that same text.
void ReleaseText(const VARIANT& value, const VARIANT* kept = nullptr) {
    if (!IsText(value)) return;
    // A caller may hand back a VARIANT it got from get, with the store's own pointer in it.
    // Deleting that text would leave the table pointing at freed memory.
    if (kept && IsText(*kept) && kept->byref == value.byref) return;
    delete TextOf(value);
}

void ReleaseAll(CMap<CString, const wchar_t*, VARIANT, const VARIANT&>& table) {
    POSITION position = table.GetStartPosition();
    while (position) {
        CString name;
        VARIANT value;
        table.GetNextAssoc(position, name, value);
        // The table still holds the deleted pointer until RemoveAll below, so nothing may read its
        // texts in between.
        ReleaseText(value);
    }
    table.RemoveAll();
}

VARIANT TextVariant(const CString& text) {
    VARIANT value;
    value.vt = VT_LPWSTR;
    // Ownership goes with the returned VARIANT, to the make or set overload that receives it.
    value.byref = new CString(text);
    return value;
}

VARIANT IntVariant(int number) {
    VARIANT value;
    value.vt = VT_INT;
    value.intVal = number;
    return value;
}

VARIANT DoubleVariant(double number) {
    VARIANT value;
    value.vt = VT_R8;
    value.dblVal = number;
    return value;
}

}  // namespace

CKovenaVarsMgr* CKovenaVarsMgr::GetInstance() {
    // Created on the first call and destroyed at process exit, when the destructor deletes the
    // remaining texts.
    static CKovenaVarsMgr instance;
    return &instance;
}

CKovenaVarsMgr::CKovenaVarsMgr() = default;

// The tables hold bare text pointers, so the texts are deleted before the tables themselves go
// away.
CKovenaVarsMgr::~CKovenaVarsMgr() { resetVars(); }

CKovenaVarsMgr::Table* CKovenaVarsMgr::TableOf(EVarSaveType type) {
    switch (type) {
    case eVarSaveToFile:
        return &m_savedVars;
    case eVarMemoryOnly:
        return &m_memoryVars;
    default:
        return nullptr;
    }
}

const VARIANT* CKovenaVarsMgr::Find(const wchar_t* name, EVarSaveType type) {
    Table* table = TableOf(type);
    if (!table || !name) return nullptr;
    const Table::CPair* pair = table->PLookup(name);
    // The pointer leads into the table, so use it before the table is next changed.
    return pair ? &pair->value : nullptr;
}

int CKovenaVarsMgr::make(const wchar_t* name, const VARIANT& value, EVarSaveType type) {
    Table* table = TableOf(type);
    if (!table || !name) {
        // The value belongs to the store even when it is refused, so the caller has nothing to
        // free after a 0.
        ReleaseText(value);
        return 0;
    }
    if (table->PLookup(name)) {
        // The offered text is deleted because the old value stays, unless both are the same
        // CString.
        ReleaseText(value, Find(name, type));
        return 1;
    }
    table->SetAt(name, value);
    return 2;
}

int CKovenaVarsMgr::make(const wchar_t* name, const CString& value, EVarSaveType type) {
    if (!TableOf(type) || !name) return 0;
    // Asking first avoids copying a text that the VARIANT overload would only delete again.
    if (hasVar(name, type)) return 1;
    return make(name, TextVariant(value), type);
}

int CKovenaVarsMgr::make(const wchar_t* name, int value, EVarSaveType type) { return make(name, IntVariant(value), type); }

int CKovenaVarsMgr::make(const wchar_t* name, double value, EVarSaveType type) {
    return make(name, DoubleVariant(value), type);
}

int CKovenaVarsMgr::set(const wchar_t* name, const VARIANT& value, EVarSaveType type) {
    Table* table = TableOf(type);
    if (!table || !name) {
        ReleaseText(value);
        return 0;
    }
    if (Table::CPair* pair = table->PLookup(name)) {
        // This must come before the assignment, which overwrites the only pointer the table has to
        // the old text. A number is passed over, so a variable can change from integer to text.
        ReleaseText(pair->value, &value);
        pair->value = value;
    } else {
        table->SetAt(name, value);
    }
    return 1;
}

int CKovenaVarsMgr::set(const wchar_t* name, const CString& value, EVarSaveType type) {
    if (!TableOf(type) || !name) return 0;
    // The copy is made before the old text is deleted, so value may refer to the very text being
    // replaced.
    return set(name, TextVariant(value), type);
}

int CKovenaVarsMgr::set(const wchar_t* name, int value, EVarSaveType type) { return set(name, IntVariant(value), type); }

int CKovenaVarsMgr::set(const wchar_t* name, double value, EVarSaveType type) {
    return set(name, DoubleVariant(value), type);
}

int CKovenaVarsMgr::get(const wchar_t* name, VARIANT& value, EVarSaveType type) {
    const VARIANT* stored = Find(name, type);
    if (!stored) return 0;
    // A text's pointer stays usable only until the variable is replaced or removed.
    value = *stored;
    return 1;
}

int CKovenaVarsMgr::get(const wchar_t* name, int& value, EVarSaveType type) {
    const VARIANT* stored = Find(name, type);
    if (!stored || stored->vt != VT_INT) return 0;
    value = stored->intVal;
    return 1;
}

int CKovenaVarsMgr::get(const wchar_t* name, double& value, EVarSaveType type) {
    const VARIANT* stored = Find(name, type);
    if (!stored || stored->vt != VT_R8) return 0;
    value = stored->dblVal;
    return 1;
}

int CKovenaVarsMgr::get(const wchar_t* name, CString& value, EVarSaveType type) {
    const VARIANT* stored = Find(name, type);
    if (!stored || !IsText(*stored)) return 0;
    value = *TextOf(*stored);
    return 1;
}

int CKovenaVarsMgr::getInt(const wchar_t* name, EVarSaveType type, int defaultValue) {
    // A failed get leaves value untouched, which is how the default comes through for a missing
    // name or another type.
    int value = defaultValue;
    get(name, value, type);
    return value;
}

bool CKovenaVarsMgr::getBool(const wchar_t* name, EVarSaveType type, bool defaultValue) {
    // Booleans are kept as integers, and any value other than 0 reads as true.
    return getInt(name, type, defaultValue ? 1 : 0) != 0;
}

CString CKovenaVarsMgr::getString(const wchar_t* name, EVarSaveType type, const wchar_t* defaultValue) {
    CString value(defaultValue);
    get(name, value, type);
    return value;
}

int CKovenaVarsMgr::hasVar(const wchar_t* name, EVarSaveType type) { return Find(name, type) ? 1 : 0; }

int CKovenaVarsMgr::resetVars(const wchar_t* part, EVarSaveType type) {
    Table* table = TableOf(type);
    if (!table) return 0;
    const CString find(part);
    // The names are gathered first and removed in a second loop, so the table does not change
    // while position walks through it.
    CStringArray doomed;
    POSITION position = table->GetStartPosition();
    while (position) {
        CString name;
        VARIANT value;
        table->GetNextAssoc(position, name, value);
        if (name.Find(find) >= 0) doomed.Add(name);
    }
    for (INT_PTR i = 0; i < doomed.GetSize(); ++i) {
        // The text is deleted while the entry still exists, since RemoveKey drops the pointer.
        // Find cannot return null here, because the name was just taken from this table.
        ReleaseText(*Find(doomed[i], type));
        table->RemoveKey(doomed[i]);
    }
    return static_cast<int>(doomed.GetSize());
}

void CKovenaVarsMgr::resetVars() {
    ReleaseAll(m_savedVars);
    ReleaseAll(m_memoryVars);
}

int CKovenaVarsMgr::LoadCfgFile(const CString& path) {
    // Stored before the read, so after a failed load SaveCfgFile still has a path and can create
    // the file there.
    m_configFilePath = path;
    resetVars();
    CStringList lines;
    if (!tresk::config::ReadConfigFileLines(path, lines)) return 0;
    // The bucket counts are set while both tables are empty, as resetVars has just left them.
    m_savedVars.InitHashTable(kBucketsOfLoadedTables);
    m_memoryVars.InitHashTable(kBucketsOfLoadedTables);
    tresk::config::ReadVariables(lines, [this](const tresk::config::Variable& variable) {
        switch (variable.kind) {
        case tresk::config::Kind::Double:
            // With make the first line of a repeated name wins: of "0=x=1.5" followed by "1=x=3",
            // the double 1.5 stays.
            make(variable.name, variable.number, eVarSaveToFile);
            break;
        case tresk::config::Kind::Integer:
            make(variable.name, variable.integer, eVarSaveToFile);
            break;
        case tresk::config::Kind::Text:
            make(variable.name, variable.text, eVarSaveToFile);
            break;
        // ReadVariables does not pass this kind on; the case only completes the switch.
        case tresk::config::Kind::Unknown:
            break;
        }
    });
    return 1;
}

int CKovenaVarsMgr::SaveCfgFile() {
    // Without a path the call ends here, before the writer could show its message box.
    if (m_configFilePath.IsEmpty()) return 0;
    std::vector<tresk::config::Variable> variables;
    POSITION position = m_savedVars.GetStartPosition();
    while (position) {
        CString name;
        VARIANT value;
        m_savedVars.GetNextAssoc(position, name, value);
        tresk::config::Variable variable;
        variable.name = name;
        if (value.vt == VT_R8) {
            variable.kind = tresk::config::Kind::Double;
            variable.number = value.dblVal;
        } else if (value.vt == VT_INT) {
            variable.kind = tresk::config::Kind::Integer;
            variable.integer = value.intVal;
        } else if (IsText(value)) {
            variable.kind = tresk::config::Kind::Text;
            // The record gets its own copy, so the store's CString keeps a single owner.
            variable.text = *TextOf(value);
        } else {
            // A value of another type becomes an empty line in the file and is therefore gone
            // after the next load.
            variable.kind = tresk::config::Kind::Unknown;
        }
        variables.push_back(std::move(variable));
    }
    return tresk::config::WriteConfigFile(m_configFilePath, variables) ? 1 : 0;
}
