// The in-process workbook: its worksheets in order, the formats and texts
// their cells share, the active sheet and the theme a template brought.
// Internal to the library.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tresk/export/workbook/CellFormats.h>
#include <tresk/export/workbook/SharedTexts.h>
#include <tresk/export/workbook/SheetModel.h>
#include <tresk/platform/base/Export.h>

namespace tresk::workbook {

// Sheet names have 1 to 31 characters, none of : \ / ? * [ ] nor a control
// character, and neither start nor end with an apostrophe.
inline constexpr std::size_t kMaxSheetNameLength = 31;
TRESK_TESTABLE bool IsValidSheetName(std::wstring_view name);

class TRESK_TESTABLE WorkbookModel {
public:
    explicit WorkbookModel(CellFormat defaultFormat = DefaultCellFormat());
    WorkbookModel(const WorkbookModel&) = delete;
    WorkbookModel& operator=(const WorkbookModel&) = delete;

    CellFormats& Formats() { return m_formats; }
    const CellFormats& Formats() const { return m_formats; }
    SharedTexts& Texts() { return m_texts; }
    const SharedTexts& Texts() const { return m_texts; }

    std::size_t SheetCount() const { return m_sheets.size(); }
    SheetModel& Sheet(std::size_t index) { return *m_sheets[index]; }
    const SheetModel& Sheet(std::size_t index) const { return *m_sheets[index]; }
    // The position of the sheet of that name, compared without regard to case.
    std::optional<std::size_t> IndexOf(std::wstring_view name) const;
    std::optional<std::size_t> IndexOf(const SheetModel& sheet) const;
    // Inserts a sheet at `position` (at most SheetCount()); the caller has
    // checked its name with CanName.
    SheetModel& InsertSheet(std::size_t position, std::wstring name);
    // Whether `sheet` (null for a new one) may be given `name`: a valid name
    // that no other sheet has.
    bool CanName(std::wstring_view name, const SheetModel* sheet) const;
    // "Sheet<n>" with the smallest n that no sheet uses.
    std::wstring NewSheetName() const;

    std::size_t activeSheet = 0;
    // The template's theme part; empty for a workbook without one.
    std::string theme;

private:
    CellFormats m_formats;
    SharedTexts m_texts;
    std::vector<std::unique_ptr<SheetModel>> m_sheets;
};

}  // namespace tresk::workbook
