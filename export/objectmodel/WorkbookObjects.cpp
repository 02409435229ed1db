// A workbook, which closes and saves as a package, and its worksheets
// collection, which finds and adds sheets.
#include <tresk/export/objectmodel/ExcelObjects.h>

#include <cmath>

namespace tresk::excel {
namespace {

// The file formats a workbook saves in: the workbook package, also when the
// caller asks for the default format.
constexpr double kWorkbookPackageFormat = 51;
constexpr double kDefaultFormat = -4143;
// The one value of `type` that WorksheetsObject::Add accepts when the argument is given.
constexpr double kWorksheetType = -4167;

}  // namespace

// Saving comes before closing, so a missing name or an exception from the save leaves the
// session's Close uncalled. Without a true `saveChanges` the file name is not even read.
void WorkbookObject::Close(const VARIANT& saveChanges, const VARIANT& fileName) const {
    m_session->ModelOf(*m_book);
    if (!IsOmitted(saveChanges) && BooleanArgument(saveChanges)) {
        const std::wstring path = IsOmitted(fileName) ? m_book->path : TextArgument(fileName);
        // Catches both a book without a path and an empty text passed as the file name; the latter
        // does not fall back to the book's path.
        if (path.empty()) automation::Refuse(L"The workbook has no file name to be saved under.");
        m_session->Save(*m_book, path);
    }
    m_session->Close(*m_book);
}

void WorkbookObject::SaveAs(const VARIANT& fileName, const VARIANT& fileFormat, const VARIANT& password,
                            const VARIANT& writePassword) const {
    m_session->ModelOf(*m_book);
    if (IsOmitted(fileName)) automation::Refuse(L"A file name is needed.");
    const std::wstring path = TextArgument(fileName);
    if (!IsOmitted(fileFormat)) {
        const double format = NumberArgument(fileFormat);
        // Comparing doubles exactly works here because both formats are small whole numbers.
        if (format != kWorkbookPackageFormat && format != kDefaultFormat) {
            automation::Refuse(L"Workbooks are saved as workbook packages (.xlsx) only.");
        }
    }
    // A password would protect the file; a file written without the
    // protection asked for is refused rather than handed out unprotected.
    for (const VARIANT* secret : {&password, &writePassword}) {
        // An empty text counts as no password, so callers may pass one instead of omitting the
        // argument.
        if (!IsOmitted(*secret) && !TextArgument(*secret).empty()) {
            automation::Refuse(L"Workbooks cannot be protected with a password.");
        }
    }
    m_session->Save(*m_book, path);
}

LPDISPATCH WorkbookObject::Worksheets() const {
    m_session->ModelOf(*m_book);
    return new WorksheetsObject(m_session, m_book);
}

LPDISPATCH WorksheetsObject::Add(const VARIANT& before, const VARIANT& after, const VARIANT& count,
                                 const VARIANT& type) const {
    workbook::WorkbookModel& model = m_session->ModelOf(*m_book);
    if (!IsOmitted(count) && NumberArgument(count) != 1) automation::Refuse(L"Sheets are added one at a time.");
    if (!IsOmitted(type) && NumberArgument(type) != kWorksheetType) {
        automation::Refuse(L"Only worksheets can be added.");
    }
    if (!IsOmitted(before) && !IsOmitted(after)) {
        automation::Refuse(L"A new sheet goes either before or after a sheet.");
    }
    // The active sheet's index is the default, which puts the new sheet in front of it; a book
    // without sheets has no such index and starts at 0.
    std::size_t position = model.SheetCount() == 0 ? 0 : model.activeSheet;
    // At most one neighbour is left after the check above, so the loop sets the position at most
    // once.
    for (const VARIANT* neighbour : {&before, &after}) {
        if (IsOmitted(*neighbour)) continue;
        if (neighbour->vt != VT_DISPATCH) automation::Refuse(L"The neighbour of a new sheet must be a worksheet.");
        const auto& neighbourSheet = automation::Target<WorksheetObject>(neighbour->pdispVal);
        // The workbooks are compared first, so a sheet of another book is never looked up in this
        // model.
        const auto index = neighbourSheet.Workbook() == m_book ? model.IndexOf(neighbourSheet.Sheet()) : std::nullopt;
        if (!index) automation::Refuse(L"The neighbour of a new sheet must be a sheet of the same workbook.");
        // The address tells which argument is being handled. For the last of three sheets, index
        // 2, `before` gives 2 and `after` gives 3, the end of the list.
        position = *index + (neighbour == &after ? 1 : 0);
    }
    workbook::SheetModel& sheet = model.InsertSheet(position, model.NewSheetName());
    m_session->Activate(m_book, sheet);
    return new WorksheetObject(m_session, m_book, sheet);
}

LONG WorksheetsObject::Count() const { return static_cast<LONG>(m_session->ModelOf(*m_book).SheetCount()); }

LPDISPATCH WorksheetsObject::Item(const VARIANT& index) const {
    workbook::WorkbookModel& model = m_session->ModelOf(*m_book);
    std::optional<std::size_t> position;
    // A text is always a name, even when it consists of digits: "2" looks for a sheet called 2,
    // not for the second sheet.
    if (index.vt == VT_BSTR) {
        position = model.IndexOf(TextArgument(index));
    } else {
        const double number = NumberArgument(index);
        // The range is tested before the cast, as converting a negative or too large double to an
        // unsigned integer is undefined. With three sheets, 3 becomes position 2, while 0, 2.5 and
        // 4 find nothing.
        if (std::trunc(number) == number && number >= 1 && number <= static_cast<double>(model.SheetCount())) {
            position = static_cast<std::size_t>(number) - 1;
        }
    }
    // Unlike the refusals by text, a failed lookup throws the standard automation code for a bad
    // index.
    if (!position) AfxThrowOleException(DISP_E_BADINDEX);
    return new WorksheetObject(m_session, m_book, model.Sheet(*position));
}

}  // namespace tresk::excel
