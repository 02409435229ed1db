// The workbook's sheets and their names.
#include <tresk/export/workbook/WorkbookModel.h>

#include <tresk/platform/base/Characters.h>

namespace tresk::workbook {

// Owns the sheets in their order and decides which names they may bear. CanName joins the rules
// for a valid name with a search that ignores case; InsertSheet checks neither name nor position,
// so callers must do so first.
bool IsValidSheetName(std::wstring_view name) {
    if (name.empty() || name.size() > kMaxSheetNameLength) return false;
    if (name.front() == L'\'' || name.back() == L'\'') return false;
    for (const wchar_t c : name) {
        // Where wchar_t has 16 bits, the surrogate range also excludes characters above U+FFFF.
        if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF) return false;
        if (std::wstring_view(L":\\/?*[]").find(c) != std::wstring_view::npos) return false;
    }
    return true;
}

WorkbookModel::WorkbookModel(CellFormat defaultFormat) : m_formats(std::move(defaultFormat)) {}

std::optional<std::size_t> WorkbookModel::IndexOf(std::wstring_view name) const {
    for (std::size_t index = 0; index < m_sheets.size(); ++index) {
        if (text::CompareNoCase(m_sheets[index]->Name(), name) == 0) return index;
    }
    return std::nullopt;
}

std::optional<std::size_t> WorkbookModel::IndexOf(const SheetModel& sheet) const {
    for (std::size_t index = 0; index < m_sheets.size(); ++index) {
        if (m_sheets[index].get() == &sheet) return index;
    }
    return std::nullopt;
}

SheetModel& WorkbookModel::InsertSheet(std::size_t position, std::wstring name) {
    auto sheet = std::make_unique<SheetModel>(*this, std::move(name));
    SheetModel& inserted = *sheet;
    m_sheets.insert(m_sheets.begin() + static_cast<std::ptrdiff_t>(position), std::move(sheet));
    // Keeps the same sheet active: if 1 is active, inserting at 0 or 1 makes it 2, inserting at 2
    // changes nothing. The first sheet leaves the index at 0.
    if (m_sheets.size() > 1 && activeSheet >= position) ++activeSheet;
    return inserted;
}

bool WorkbookModel::CanName(std::wstring_view name, const SheetModel* sheet) const {
    if (!IsValidSheetName(name)) return false;
    const auto holder = IndexOf(name);
    // A sheet may keep its own name or change only its case.
    return !holder || m_sheets[*holder].get() == sheet;
}

std::wstring WorkbookModel::NewSheetName() const {
    for (std::size_t number = 1;; ++number) {
        std::wstring name = L"Sheet" + std::to_wstring(number);
        if (!IndexOf(name)) return name;
    }
}

}  // namespace tresk::workbook
