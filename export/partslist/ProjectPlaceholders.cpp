/*
 * Fills a project's name, number and date into texts that carry placeholders for them. The text
 * version replaces at most one placeholder of each kind and reports whether it changed anything.
 * The sheet version runs it on a block of cells and uses that report to decide which cells to
 * write back.
 */
#include <tresk/export/partslist/ProjectPlaceholders.h>

#include <tresk/export/automation/OleVariant.h>

namespace tresk::partslist {
namespace {

constexpr int kPlaceholderLength = 8;

// Replaces the first occurrence of `placeholder`, in any case, by `value`;
// true when there was one.
bool ReplaceFirst(CString& text, const wchar_t* placeholder, const CString& value) {
    // The search runs on a lowered copy, so the placeholders passed in must be lower case; the
    // position found is then applied to the original text.
    CString lower = text;
    lower.MakeLower();
    const int at = lower.Find(placeholder);
    if (at < 0) return false;
    text = text.Left(at) + value + text.Mid(at + kPlaceholderLength);
    return true;
}

}  // namespace

bool ReplaceProjectPlaceholders(CString& text, const CString& name, const CString& number, const CString& date) {
    bool replaced = ReplaceFirst(text, L"$proj_na", name);
    // The call stands left of the || so that it runs even after an earlier replacement; the other
    // way round it would be skipped.
    replaced = ReplaceFirst(text, L"$proj_nr", number) || replaced;
    replaced = ReplaceFirst(text, L"$proj_da", date) || replaced;
    return replaced;
}

void ReplaceProjectPlaceholders(CWorksheet& sheet, int rows, int columns, const CString& name, const CString& number,
                                const CString& date) {
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            COleVariant value;
            sheet.GetValueAt(value, column, row);
            // Numbers, dates and empty cells are passed over, so they keep their type.
            if (value.vt != VT_BSTR) continue;
            CString text = value.bstrVal ? value.bstrVal : L"";
            if (ReplaceProjectPlaceholders(text, name, number, date)) sheet.SetValueAt(COleVariant(text), column, row);
        }
    }
}

}  // namespace tresk::partslist
