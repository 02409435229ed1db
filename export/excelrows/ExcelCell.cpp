/*
 * Holds one named value whose kind can change, in a union whose valid member is told by m_type.
 * The setValue overloads free the old text and then write name, kind and value together, which
 * keeps the kind and the union in step. The getValue overloads convert nothing: a cell set with an
 * int answers false when asked for a double.
 */
#include <tresk/export/excelrows/ExcelCell.h>

#include <algorithm>
#include <cwchar>

CExcelCell::CExcelCell() : m_pText(nullptr) {}
CExcelCell::CExcelCell(const CString& name) : m_pText(nullptr) { setValue(name); }
CExcelCell::CExcelCell(const CString& name, int value) : m_pText(nullptr) { setValue(name, value); }
CExcelCell::CExcelCell(const CString& name, float value) : m_pText(nullptr) { setValue(name, value); }
CExcelCell::CExcelCell(const CString& name, double value) : m_pText(nullptr) { setValue(name, value); }
CExcelCell::CExcelCell(const CString& name, const CString& text) : m_pText(nullptr) {
    if (text.IsEmpty()) {
        setValue(name);
    } else {
        setValue(name, text);
    }
}
CExcelCell::~CExcelCell() { FreeText(); }

// Looks at the kind first, because the bytes of a number in the union are not a pointer. It must
// therefore run before m_type changes, and a caller that goes on using the cell has to set the
// kind anew.
void CExcelCell::FreeText() {
    if (m_type == eText) delete[] m_pText;
    m_pText = nullptr;
}

void CExcelCell::setValue(const CString& name) {
    FreeText();
    m_strName = name;
    m_type = eEmpty;
}

void CExcelCell::setValue(const CString& name, int value) {
    FreeText();
    m_strName = name;
    m_type = eInteger;
    m_nValue = value;
}

void CExcelCell::setValue(const CString& name, float value) {
    FreeText();
    m_strName = name;
    m_type = eFloat;
    m_fValue = value;
}

void CExcelCell::setValue(const CString& name, double value) {
    FreeText();
    m_strName = name;
    m_type = eDouble;
    m_dValue = value;
}

void CExcelCell::setValue(const CString& name, const CString& text) {
    // Copied first: `text` may be this cell's own text.
    auto* copy = new wchar_t[static_cast<std::size_t>(text.GetLength()) + 1];
    // The extra character is the terminating zero, which getTextLines relies on to find the end.
    std::copy_n(text.GetString(), text.GetLength() + 1, copy);
    FreeText();
    m_strName = name;
    m_type = eText;
    m_pText = copy;
}

CString CExcelCell::getName() const { return m_strName; }
cellType CExcelCell::getType() const { return m_type; }

bool CExcelCell::getValue(int& value) const {
    if (m_type != eInteger) return false;
    value = m_nValue;
    return true;
}

bool CExcelCell::getValue(float& value) const {
    if (m_type != eFloat) return false;
    value = m_fValue;
    return true;
}

bool CExcelCell::getValue(double& value) const {
    if (m_type != eDouble) return false;
    value = m_dValue;
    return true;
}

bool CExcelCell::getValue(CString& value) const {
    if (m_type != eText) return false;
    value = m_pText;
    return true;
}

int CExcelCell::getTextLines() const {
    if (m_type != eText) return 1;
    // "a\nb" counts as 2 lines and so does "a\n", as a closing line feed opens another line. An
    // empty text is 1.
    return static_cast<int>(std::count(m_pText, m_pText + std::wcslen(m_pText), L'\n')) + 1;
}
