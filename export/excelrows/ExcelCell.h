// CExcelCell: one named value of a row that the row-based Excel export writes
// into the output column whose key is the cell's name.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

// The kind of value a cell holds.
enum cellType { eNoValue = -1, eEmpty = 0, eInteger = 1, eFloat = 2, eDouble = 3, eText = 4 };

class TRESK_API CExcelCell {
public:
    // No name and no value.
    CExcelCell();
    // An empty cell.
    explicit CExcelCell(const CString& name);
    CExcelCell(const CString& name, int value);
    CExcelCell(const CString& name, float value);
    CExcelCell(const CString& name, double value);
    // A text cell; an empty text gives an empty cell.
    CExcelCell(const CString& name, const CString& text);
    ~CExcelCell();
    CExcelCell(const CExcelCell&) = delete;
    CExcelCell& operator=(const CExcelCell&) = delete;

    void setValue(const CString& name);
    void setValue(const CString& name, int value);
    void setValue(const CString& name, float value);
    void setValue(const CString& name, double value);
    // A text cell, also for an empty text.
    void setValue(const CString& name, const CString& text);

    CString getName() const;
    cellType getType() const;
    // True and the value when the cell holds a value of that kind, else false
    // with `value` untouched.
    bool getValue(int& value) const;
    bool getValue(float& value) const;
    bool getValue(double& value) const;
    bool getValue(CString& value) const;
    // 1, or for a text its line feeds and one.
    int getTextLines() const;

private:
    void SetText(const CString& text);
    void FreeText();

    CString m_strName;
    cellType m_type = eNoValue;
    union {
        int m_nValue;
        float m_fValue;
        double m_dValue;
        // A zero-terminated copy the cell owns.
        wchar_t* m_pText;
    };
};
