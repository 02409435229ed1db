// CLeaf: reading and writing the fields of the leaf's separated-field record.
#include <tresk/treefiles/Leaf.h>

#include <tresk/core/strings/NumberText.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/core/strings/SubStr.h>
#include <tresk/platform/system/PerThread.h>
#include <tresk/treefiles/LeafNumberText.h>

namespace {

// Reads up to field `index` with the shared reader and leaves the
// reader before it; false when the value has no such field.
bool SeekField(const CString& value, int index, wchar_t separator) {
    // An empty record has no fields at all, so even field 1 counts as missing. GetInit places the
    // shared reader before field 1.
    if (value.IsEmpty() || !kovSubStrUtil::GetInit(value, separator)) return false;
    CString skipped;
    // Get returns whether another field follows the one it has just read, so false here means the
    // record ends before `index`. In "a:b", index 2 skips "a" and succeeds; index 3 also reads
    // "b", gets false and fails. An index below 1 skips nothing and acts like 1.
    for (int field = 1; field < index; ++field) {
        if (!kovSubStrUtil::Get(skipped)) return false;
    }
    return true;
}

}  // namespace

CString CLeaf::GetStrLeafValue(int index, wchar_t separator, const wchar_t* defaultValue) const {
    if (!SeekField(m_strValue, index, separator)) return CString(defaultValue);
    CString field;
    // The result is not tested because it is also false for the last field, whose text is valid
    // all the same. The default stands for a missing field only.
    kovSubStrUtil::Get(field);
    return field;
}

int CLeaf::GetIntLeafValue(int index, wchar_t separator, int defaultValue) const {
    if (!SeekField(m_strValue, index, separator)) return defaultValue;
    int value = 0;
    kovSubStrUtil::Get(value, true);
    return value;
}

double CLeaf::GetDblLeafValue(int index, wchar_t separator, double defaultValue) const {
    if (!SeekField(m_strValue, index, separator)) return defaultValue;
    double value = 0;
    kovSubStrUtil::Get(value, true);
    return value;
}

const wchar_t* CLeaf::GetStrLeafValuePtr(int index, wchar_t separator, const wchar_t* defaultValue) const {
    // The interface hands out one text that the next call overwrites; each
    // thread has its own.
    static tresk::threads::PerThread<CString> fields;
    CString* field = fields.ForThisThread();
    // defaultValue is returned as the same pointer, not as a copy, so it must outlive the use of
    // the result.
    if (!field || !SeekField(m_strValue, index, separator)) return defaultValue;
    kovSubStrUtil::Get(*field);
    // Points into the thread's one CString, which all leaves share: a successful call on another
    // leaf overwrites it too.
    return *field;
}

bool CLeaf::GetValue(int index, CString& value, wchar_t separator) const {
    // An index below 1 counts as a missing field here, whereas SeekField treats it as 1. An empty
    // field gives false just like a missing one.
    value = index >= 1 ? kovStrUtil::GetSubStr(m_strValue, index, separator) : CString();
    return !value.IsEmpty();
}

bool CLeaf::GetValue(int index, int& value, wchar_t separator) const {
    CString field;
    // On false `value` keeps what the caller put there; the CString overload empties it instead.
    if (!GetValue(index, field, separator)) return false;
    value = tresk::numbertext::ToInt(field.View());
    return true;
}

bool CLeaf::GetValue(int index, double& value, wchar_t separator) const {
    CString field;
    if (!GetValue(index, field, separator)) return false;
    value = tresk::numbertext::ToDouble(field.View());
    return true;
}

CString CLeaf::GetOnlyValue(wchar_t separator) const { return GetStrLeafValue(1, separator, L""); }

int CLeaf::GetOnlyValueI(wchar_t separator, bool storeEmpty) const {
    int value = 0;
    if (SeekField(m_strValue, 1, separator)) kovSubStrUtil::Get(value, storeEmpty);
    return value;
}

double CLeaf::GetOnlyValueD(wchar_t separator, bool storeEmpty) const {
    double value = 0;
    if (SeekField(m_strValue, 1, separator)) kovSubStrUtil::Get(value, storeEmpty);
    return value;
}

namespace {

// Appends every field of the record, read with a reader of its own.
template <typename Array, typename Convert>
bool AppendFields(const CString& record, wchar_t separator, Array& values, Convert convert) {
    values.RemoveAll();
    // With a separate reader, a GetFirstValue/GetNextValue walk in the shared reader stays where
    // it is.
    CKovSubStr reader;
    if (record.IsEmpty() || !reader.GetInit(record, separator)) return false;
    CString field;
    bool more = true;
    while (more) {
        // Get is false for the last field although it has read it, so the field is added before
        // the loop tests `more`. "1:2:3" gives true, true, false and adds three values.
        more = reader.Get(field);
        values.Add(convert(field));
    }
    return values.GetSize() > 0;
}

}  // namespace

bool CLeaf::GetStrValueArray(CStringArray& values, wchar_t separator) const {
    return AppendFields(m_strValue, separator, values, [](const CString& field) { return field; });
}

bool CLeaf::GetIntValueArray(CArray<int, int>& values, wchar_t separator) const {
    return AppendFields(m_strValue, separator, values,
                        [](const CString& field) { return tresk::numbertext::ToInt(field.View()); });
}

bool CLeaf::GetDblValueArray(CArray<double, double>& values, wchar_t separator) const {
    return AppendFields(m_strValue, separator, values,
                        [](const CString& field) { return tresk::numbertext::ToDouble(field.View()); });
}

bool CLeaf::InitGetValues(wchar_t separator) const {
    kovSubStrUtil::GetInit(m_strValue, separator);
    return !m_strValue.IsEmpty();
}

// The result comes from Get and tells whether another field follows, not whether `value` was
// filled. For "7:8" this call gives 7 and true, and GetNextValue then gives 8 and false, so a loop
// must use the value before it tests the result.
bool CLeaf::GetFirstValue(int& value, wchar_t separator, bool storeEmpty) const {
    InitGetValues(separator);
    return kovSubStrUtil::Get(value, storeEmpty);
}

bool CLeaf::GetFirstValue(double& value, wchar_t separator, bool storeEmpty) const {
    InitGetValues(separator);
    return kovSubStrUtil::Get(value, storeEmpty);
}

bool CLeaf::GetFirstValue(bool& value, wchar_t separator, bool storeEmpty) const {
    InitGetValues(separator);
    return kovSubStrUtil::Get(value, storeEmpty);
}

bool CLeaf::GetFirstValue(CString& value, wchar_t separator) const {
    InitGetValues(separator);
    return kovSubStrUtil::Get(value);
}

// Continues wherever the shared reader stands and uses nothing of this leaf. Calls such as
// GetIntLeafValue or SetStrLeafValue, on whichever leaf, can move that reader and must not come
// between the steps of a walk.
bool CLeaf::GetNextValue(int& value, bool storeEmpty) const { return kovSubStrUtil::Get(value, storeEmpty); }

bool CLeaf::GetNextValue(double& value, bool storeEmpty) const { return kovSubStrUtil::Get(value, storeEmpty); }

bool CLeaf::GetNextValue(bool& value, bool storeEmpty) const { return kovSubStrUtil::Get(value, storeEmpty); }

bool CLeaf::GetNextValue(CString& value) const { return kovSubStrUtil::Get(value); }

// Begins a record in the shared writer. Fields follow through SetNextValue, and m_strValue keeps
// its old text until SetLastValue or ExitSetValues stores the result, so a sequence that is not
// ended leaves the leaf unchanged.
void CLeaf::InitSetValues(wchar_t separator) { kovSubStrUtil::AddInit(separator); }

void CLeaf::SetFirstValue(const wchar_t* text, wchar_t separator) {
    kovSubStrUtil::AddInit(separator);
    kovSubStrUtil::Add(text);
}

void CLeaf::SetFirstValue(int value, const wchar_t* format, wchar_t separator) {
    SetFirstValue(tresk::treefiles::FormattedNumberText(value, format), separator);
}

void CLeaf::SetFirstValue(double value, const wchar_t* format, wchar_t separator) {
    SetFirstValue(tresk::treefiles::FormattedNumberText(value, format), separator);
}

void CLeaf::SetNextValue(const wchar_t* text) { kovSubStrUtil::Add(text); }

void CLeaf::SetNextValue(int value, const wchar_t* format) {
    kovSubStrUtil::Add(tresk::treefiles::FormattedNumberText(value, format));
}

void CLeaf::SetNextValue(double value, const wchar_t* format) {
    kovSubStrUtil::Add(tresk::treefiles::FormattedNumberText(value, format));
}

void CLeaf::SetLastValue(const wchar_t* text) {
    kovSubStrUtil::Add(text);
    ExitSetValues();
}

void CLeaf::SetLastValue(int value) {
    kovSubStrUtil::Add(value);
    ExitSetValues();
}

void CLeaf::SetLastValue(double value) {
    kovSubStrUtil::Add(value);
    ExitSetValues();
}

void CLeaf::ExitSetValues() { kovSubStrUtil::AddEnd(m_strValue); }

void CLeaf::SetOnlyValue(const wchar_t* text, wchar_t separator) {
    kovSubStrUtil::AddInit(separator);
    kovSubStrUtil::Add(text);
    kovSubStrUtil::AddEnd(m_strValue);
}

// Bypasses the writer, so the text must already have the record's separated form.
void CLeaf::SetRawData(const CString& text) { m_strValue = text; }

bool CLeaf::SetStrLeafValue(int index, const wchar_t* text, wchar_t separator) {
    // The old fields come from the shared reader, which ends a GetNextValue walk in progress; the
    // new record grows in a writer of its own.
    bool fieldsLeft = !m_strValue.IsEmpty() && kovSubStrUtil::GetInit(m_strValue, separator);
    CKovSubStr writer;
    writer.AddInit(separator);
    CString field;
    // Runs until the index is reached and the old fields are used up, so fields behind the index
    // survive and missing ones before it are padded. Setting field 4 of "a:b" to "x" writes a, b,
    // an empty field and x.
    for (int i = 1;; ++i) {
        // Cleared in each round: once the old fields are used up nothing is read, and the padding
        // would repeat the last one.
        field.Empty();
        if (fieldsLeft) fieldsLeft = kovSubStrUtil::Get(field);
        writer.Add(i == index ? text : field.GetString());
        if (i >= index && !fieldsLeft) break;
    }
    writer.AddEnd(m_strValue);
    return true;
}

bool CLeaf::SetIntLeafValue(int index, int value, const wchar_t* format, wchar_t separator) {
    return SetStrLeafValue(index, tresk::treefiles::FormattedNumberText(value, format), separator);
}

bool CLeaf::SetDblLeafValue(int index, double value, const wchar_t* format, wchar_t separator) {
    return SetStrLeafValue(index, tresk::treefiles::FormattedNumberText(value, format), separator);
}
