// Cells, colours, row heights, column widths, the name, copying and pasting
// of a worksheet by column and row numbers.
#include <tresk/export/excel/Worksheet.h>

#include <tresk/core/strings/NumberText.h>
#include <tresk/export/automation/Dispatch.h>
#include <tresk/export/objectmodel/Interior.h>

#include <cmath>
#include <limits>

namespace {

// The number a cell's value reads as: a text as a decimal number, any other
// value converted to a double (which raises the framework's exception for
// values without a number).
double NumberOf(COleVariant& value) {
    // A null BSTR is a valid empty string, so it is read as L"" and not passed on as a null
    // pointer.
    if (value.vt == VT_BSTR) return tresk::numbertext::ToDouble(value.bstrVal ? value.bstrVal : L"");
    // Converts in place: the caller's variant is a double afterwards.
    value.ChangeType(VT_R8);
    return value.dblVal;
}

// Cut toward zero; values beyond a 32-bit integer give its limits.
int TruncatedInteger(double number) {
    // NaN compares false with both limits and would reach the cast, which is undefined for it. The
    // limits are tested before the cast for the same reason.
    if (std::isnan(number)) return 0;
    if (number >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (number <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(number));
}

}  // namespace

// DISP_E_PARAMNOTFOUND in a VT_ERROR variant is how automation marks an optional argument as left
// out. m_empty needs no initializer, as a default COleVariant is already VT_EMPTY.
CWorksheet::CWorksheet()
    : m_missing(static_cast<LONG>(DISP_E_PARAMNOTFOUND), VT_ERROR),
      m_true(static_cast<short>(VARIANT_TRUE), VT_BOOL) {}

CWorksheet::~CWorksheet() = default;

CString CWorksheet::IndexToString(int column, int row) const {
    CString name;
    if (column < 26) {
        name.Format(L"%c%d", static_cast<wchar_t>(L'A' + column), row + 1);
    } else {
        // Column 27 gives 27 / 26 = 1, 'A', and 27 % 26 = 1, 'B'. Column 701 gives 26 and 25,
        // "ZZ"; from 702 on the first character would lie past 'Z'.
        name.Format(L"%c%c%d", static_cast<wchar_t>(L'A' - 1 + column / 26), static_cast<wchar_t>(L'A' + column % 26),
                    row + 1);
    }
    return name;
}

// The range stays attached after the call, so m_range is shared by all cell operations and each
// one replaces the range of the one before.
void CWorksheet::UseCell(const COleVariant& cell) { m_range.AttachDispatch(GetRange(cell, cell)); }

void CWorksheet::GetValueAt(COleVariant& value, COleVariant cell) {
    try {
        UseCell(cell);
        VARIANT read = m_range.GetValue();
        // Attach takes over what the returned VARIANT holds without copying it, so `read` must not
        // be cleared as well.
        value.Attach(read);
    } catch (CException*) {
        // Lets go of the range before the same exception goes on to the caller, who then has to
        // delete it.
        m_range.ReleaseDispatch();
        throw;
    }
}

void CWorksheet::GetValueAt(COleVariant& value, int column, int row) {
    GetValueAt(value, COleVariant(IndexToString(column, row)));
}

void CWorksheet::GetStringValueAt(CString& text, int column, int row) {
    COleVariant value;
    GetValueAt(value, column, row);
    if (value.vt == VT_BSTR) {
        text = value.bstrVal ? value.bstrVal : L"";
    } else if (value.vt == VT_R8) {
        // Only VT_R8 counts as a number here: 1234.4 becomes "1234", while a date or a boolean
        // matches no branch.
        text.Format(L"%.0f", value.dblVal);
    } else if (value.vt == VT_EMPTY) {
        text.Empty();
    }
}

void CWorksheet::GetFloatValueAt(float& value, int column, int row) {
    COleVariant read;
    GetValueAt(read, column, row);
    // GetValueAt stays outside because it releases the range itself; this block covers only the
    // conversion, for instance of an error value.
    try {
        value = static_cast<float>(NumberOf(read));
    } catch (CException*) {
        m_range.ReleaseDispatch();
        throw;
    }
}

void CWorksheet::GetIntValueAt(int& value, int column, int row) {
    COleVariant read;
    GetValueAt(read, column, row);
    try {
        // 2.9 gives 2 and -2.9 gives -2; a number beyond the int range gives the nearest limit.
        value = TruncatedInteger(NumberOf(read));
    } catch (CException*) {
        m_range.ReleaseDispatch();
        throw;
    }
}

void CWorksheet::SetValueAt(COleVariant value, COleVariant cell) {
    try {
        UseCell(cell);
        m_range.SetValue(value);
    } catch (CException*) {
        m_range.ReleaseDispatch();
        throw;
    }
}

void CWorksheet::SetValueAt(COleVariant value, int column, int row) {
    SetValueAt(value, COleVariant(IndexToString(column, row)));
}

void CWorksheet::SetColorAt(VARIANT color, COleVariant cell) {
    try {
        UseCell(cell);
        // The driver object owns the Interior reference and releases it at the end of the block,
        // also when SetColor raises.
        Interior interior(m_range.GetInterior());
        interior.SetColor(color);
    } catch (CException*) {
        m_range.ReleaseDispatch();
        throw;
    }
}

void CWorksheet::SetColorAt(VARIANT color, int column, int row) {
    SetColorAt(color, COleVariant(IndexToString(column, row)));
}

double CWorksheet::GetHeight(int row) {
    try {
        UseCell(COleVariant(IndexToString(1, row)));
        COleVariant height;
        VARIANT read = m_range.GetRowHeight();
        height.Attach(read);
        // The height arrives as a variant of whatever type Excel chose, so it is made a double
        // before dblVal is read.
        height.ChangeType(VT_R8);
        return height.dblVal;
    } catch (CException*) {
        m_range.ReleaseDispatch();
        throw;
    }
}

int CWorksheet::SetHeight(double height, int row) {
    try {
        UseCell(COleVariant(IndexToString(0, row)));
        m_range.SetRowHeight(COleVariant(height));
        // Unlike GetHeight, failure is a result and not an exception, so callers must test it.
        return 1;
    } catch (CException* error) {
        error->Delete();
        return 0;
    }
}

double CWorksheet::GetWidth(int column) {
    try {
        UseCell(COleVariant(IndexToString(column, 1)));
        COleVariant width;
        VARIANT read = m_range.GetColumnWidth();
        width.Attach(read);
        width.ChangeType(VT_R8);
        return width.dblVal;
    } catch (CException*) {
        m_range.ReleaseDispatch();
        throw;
    }
}

int CWorksheet::SetWidth(double width, int column) {
    try {
        UseCell(COleVariant(IndexToString(column, 1)));
        m_range.SetColumnWidth(COleVariant(width));
        return 1;
    } catch (CException* error) {
        error->Delete();
        return 0;
    }
}

void CWorksheet::SetName(CString name) {
    // Stored first, so m_name holds the new name even when the call below raises.
    m_name = name;
    Worksheet::SetName(name);
}

int CWorksheet::Copy(COleVariant first, COleVariant last) {
    try {
        Activate();
        m_range.AttachDispatch(GetRange(first, last));
        // With its destination left out, Range.Copy puts the cells on the clipboard.
        m_range.Copy(m_missing);
        return 1;
    } catch (CException* error) {
        error->Delete();
        return 0;
    }
}

int CWorksheet::Paste(COleVariant target) {
    try {
        Activate();
        UseCell(target);
        // Worksheet.Paste without a destination pastes at the selection, and a range can be
        // selected only on the active sheet. Hence the order: activate, select, paste.
        m_range.Select();
        Worksheet::Paste(m_missing, m_missing);
        return 1;
    } catch (CException* error) {
        error->Delete();
        return 0;
    }
}
