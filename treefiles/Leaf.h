// CLeaf: a named tree item whose value is one separated-field record, with
// typed access to its fields (counted from 1).
#pragma once

#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedArrays.h>
#include <tresk/platform/base/Types.h>
#include <tresk/treefiles/TreeItem.h>

class TRESK_API CLeaf : public CTreeItem {
public:
    // A null or empty value gives an empty value; `raw` stores the value text
    // as it is, otherwise it becomes one escaped field.
    explicit CLeaf(const wchar_t* name = L"", const wchar_t* value = L"", bool raw = false);
    CLeaf(const CLeaf&) = default;
    // Copies name and value.
    CLeaf& operator=(const CLeaf&) = default;

    int GetType() const override { return 2; }
    ULONG GetSizeOfBranch(int depth) const override;
    ULONG WriteToMem(wchar_t*& out, int depth, wchar_t separator) const override;
    ULONG ReadFromMem(const wchar_t*& in, wchar_t separator) override;
    void Dump(int depth) const override;

    // Field `index` (below 1 counts as 1); `defaultValue` when the value is
    // empty or has no such field. These read with the calling thread's
    // shared reader (kovSubStrUtil).
    CString GetStrLeafValue(int index, wchar_t separator, const wchar_t* defaultValue) const;
    int GetIntLeafValue(int index, wchar_t separator, int defaultValue) const;
    double GetDblLeafValue(int index, wchar_t separator, double defaultValue) const;
    // The field in a text of the calling thread that its next call
    // overwrites; the default pointer itself when the field is missing.
    const wchar_t* GetStrLeafValuePtr(int index, wchar_t separator, const wchar_t* defaultValue) const;

    // Field `index`; true when it exists and is not empty. The text form always
    // stores the field, the number forms only when the result is true.
    bool GetValue(int index, CString& value, wchar_t separator) const;
    bool GetValue(int index, int& value, wchar_t separator) const;
    bool GetValue(int index, double& value, wchar_t separator) const;

    // Field 1; the number forms give 0 when the value or the field is empty.
    CString GetOnlyValue(wchar_t separator) const;
    int GetOnlyValueI(wchar_t separator, bool storeEmpty) const;
    double GetOnlyValueD(wchar_t separator, bool storeEmpty) const;

    // Every field; true when at least one was appended.
    bool GetStrValueArray(CStringArray& values, wchar_t separator) const;
    bool GetIntValueArray(CArray<int, int>& values, wchar_t separator) const;
    bool GetDblValueArray(CArray<double, double>& values, wchar_t separator) const;

    // Field by field with the calling thread's shared reader; each call
    // returns whether another field follows. The leaf must stay unchanged
    // while it is read.
    bool InitGetValues(wchar_t separator) const;
    bool GetFirstValue(int& value, wchar_t separator, bool storeEmpty) const;
    bool GetFirstValue(double& value, wchar_t separator, bool storeEmpty) const;
    bool GetFirstValue(bool& value, wchar_t separator, bool storeEmpty) const;
    bool GetFirstValue(CString& value, wchar_t separator) const;
    bool GetNextValue(int& value, bool storeEmpty) const;
    bool GetNextValue(double& value, bool storeEmpty) const;
    bool GetNextValue(bool& value, bool storeEmpty) const;
    bool GetNextValue(CString& value) const;

    // Field by field with the calling thread's shared writer; the finishing
    // call stores the record as this leaf's value.
    static void InitSetValues(wchar_t separator);
    void SetFirstValue(const wchar_t* text, wchar_t separator);
    void SetFirstValue(int value, const wchar_t* format, wchar_t separator);
    void SetFirstValue(double value, const wchar_t* format, wchar_t separator);
    void SetNextValue(const wchar_t* text);
    void SetNextValue(int value, const wchar_t* format);
    void SetNextValue(double value, const wchar_t* format);
    void SetLastValue(const wchar_t* text);
    void SetLastValue(int value);
    void SetLastValue(double value);
    void ExitSetValues();

    // The value becomes one escaped field, or the text unchanged.
    void SetOnlyValue(const wchar_t* text, wchar_t separator);
    void SetRawData(const CString& text);

    // Replaces field `index`, keeping the others and adding empty fields up to
    // it; always true.
    bool SetStrLeafValue(int index, const wchar_t* text, wchar_t separator);
    bool SetIntLeafValue(int index, int value, const wchar_t* format, wchar_t separator);
    bool SetDblLeafValue(int index, double value, const wchar_t* format, wchar_t separator);

    // The raw record: fields joined by the separator, still escaped.
    CString m_strValue;
};
