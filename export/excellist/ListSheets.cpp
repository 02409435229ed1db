// The sheets of the format template and of the output workbook, and the
// checks of what the format template holds: the layout numbers of
// "Variablen" and the column keys of "SpaltenInhalt".
#include <tresk/export/excellist/ExcelListExport.h>

#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/export/automation/OleVariant.h>
#include <tresk/export/excel/LayoutNumbers.h>
#include <tresk/export/workbook/WorkbookModel.h>
#include <tresk/platform/system/MessageSink.h>

namespace {

// Excel's limit for the length of a sheet name. Names are cut to it before a lookup as well as
// before naming, so that a long name finds the sheet it was stored under.
constexpr int kLongestSheetName = 31;
// The key row (4) and the first key column (C) of "SpaltenInhalt".
constexpr int kKeyRow = 3;
// Printed column 0 has its key in C4, and printed column n has it n columns further right.
constexpr int kFirstKeyColumn = 2;
using tresk::excel::kMostLayoutRows;
using tresk::excel::kMostPrintableColumns;

void ShowError(const CString& text) { tresk::messages::ShowBox(text, MB_ICONERROR | MB_OK); }

// One layout number of "Variablen": its cell, its bounds and its message.
struct LayoutNumber {
    int row;  // 0-based, in column C
    tresk::excel::LayoutBounds bounds;
    const wchar_t* message;
    // The member that takes the number, which lets one loop store all of them.
    int CExcelListExport::*field;
};

// The rows count from 0, so row 3 is cell C4; row 5 (C6) isn't read. The order also decides which
// message comes first when several cells are wrong, because checking stops at the first one.
const LayoutNumber kLayoutNumbers[] = {
    {3, {true, 0, kMostLayoutRows}, L"please enter a valid value >= 0 into \"Number of lines of the footer\"",
     &CExcelListExport::m_nFooterRows},
    {4, {false, 1, kMostPrintableColumns}, L"please enter a valid value >= 1 into \"Number of printable columns\"",
     &CExcelListExport::m_nPrintableColumns},
    {6, {true, 0, kMostLayoutRows},
     L"please enter a valid value >= 0 into \"Number of rows in the header from page 1\"",
     &CExcelListExport::m_nFirstHeadRows},
    {7, {true, 0, kMostLayoutRows},
     L"please enter a valid value >= 0 into \"Number of rows in the header from page 2 and the following pages\"",
     &CExcelListExport::m_nLaterHeadRows},
    {8, {false, 0, kMostLayoutRows}, L"please enter a valid value >= 0 into \"Number of printable rows from page 1\"",
     &CExcelListExport::m_nFirstPageLines},
    {9, {false, 0, kMostLayoutRows},
     L"please enter a valid value >= 0 into \"Number of printable rows from page 2 and the following pages\"",
     &CExcelListExport::m_nLaterPageLines},
};
constexpr int kLayoutNumberCount = sizeof kLayoutNumbers / sizeof kLayoutNumbers[0];

}  // namespace

// Both workbooks must be open before this runs. The layout numbers are read before the optional
// sheets are looked up, since a missing sheet then sets its own row count back to 0.
bool CExcelListExport::initSheets() {
    try {
        m_formatSheets.AttachDispatch(m_formatBook.GetWorksheets());
    } catch (CException* error) {
        error->Delete();
        ShowError(L"Couldn't access tables in template file");
        return false;
    }
    // The order matters: checkPrintParameter reads from both sheets, and the short circuit keeps
    // it from running unless both were found.
    if (!selectSheet(L"Variablen", m_formatSheets, m_variables, true) ||
        !selectSheet(L"SpaltenInhalt", m_formatSheets, m_columnContents, true) || !checkPrintParameter()) {
        return false;
    }
    // The heads and the footer are optional: without one there is none.
    for (CWorksheet* optional : {&m_firstHead, &m_laterHead, &m_footer}) optional->ReleaseDispatch();
    // A count of 0 makes insertTop and insertBottom pass over the block. Done before
    // checkPrintParameter, this would be overwritten by the number from "Variablen".
    if (!selectSheet(L"KopfSeite1", m_formatSheets, m_firstHead, false)) m_nFirstHeadRows = 0;
    if (!selectSheet(L"KopfFolgende", m_formatSheets, m_laterHead, false)) m_nLaterHeadRows = 0;
    if (!selectSheet(L"Fussleiste", m_formatSheets, m_footer, false)) m_nFooterRows = 0;
    try {
        m_outputSheets.AttachDispatch(m_outputBook.GetWorksheets());
        // Excel counts sheets from 1, so this is the first sheet of the output workbook.
        m_output.AttachDispatch(m_outputSheets.GetItem(1));
    } catch (CException* error) {
        error->Delete();
        ShowError(L"Couldn't access output table!");
        return false;
    }
    if (!m_output.m_lpDispatch) {
        ShowError(L"Couldn't access output table!");
        return false;
    }
    // A name the workbook refuses reaches the caller as its exception.
    m_output.SetName(m_strSheetName.Left(kLongestSheetName));
    return true;
}

// Works in two stages, the layout numbers and then the column keys, because the number of keys to
// read is one of the layout numbers. A failure among the keys leaves the new layout numbers in
// place.
bool CExcelListExport::checkPrintParameter() {
    COleVariant values[kLayoutNumberCount];
    try {
        // All the cells are read before one is judged, so a read error is reported ahead of a
        // wrong value.
        for (int index = 0; index < kLayoutNumberCount; ++index) {
            m_variables.GetValueAt(values[index], 2, kLayoutNumbers[index].row);
        }
    } catch (CException* error) {
        error->Delete();
        ShowError(L"Couldn't read from table \"Variablen\"!");
        return false;
    }
    int numbers[kLayoutNumberCount];
    for (int index = 0; index < kLayoutNumberCount; ++index) {
        numbers[index] = tresk::excel::LayoutNumberOfCell(values[index], kLayoutNumbers[index].bounds);
        // A negative result marks a cell that can't be used. It can't be mistaken for a number, as
        // the lower bounds are 0 or 1.
        if (numbers[index] < 0) {
            ShowError(kLayoutNumbers[index].message);
            return false;
        }
    }
    // Stored only after each number has passed, so a wrong one leaves the former layout untouched.
    for (int index = 0; index < kLayoutNumberCount; ++index) this->*kLayoutNumbers[index].field = numbers[index];
    // One zero is enough to switch off both: 40 and 0 become 0 and 0. The later head goes too,
    // while the first head and the footer keep their rows.
    if (m_nFirstPageLines == 0 || m_nLaterPageLines == 0) {
        // Paging is off.
        m_nFirstPageLines = m_nLaterPageLines = m_nLaterHeadRows = 0;
    }

    std::vector<COleVariant> keyCells(static_cast<std::size_t>(m_nPrintableColumns));
    try {
        for (int column = 0; column < m_nPrintableColumns; ++column) {
            m_columnContents.GetValueAt(keyCells[column], column + kFirstKeyColumn, kKeyRow);
        }
    } catch (CException* error) {
        error->Delete();
        ShowError(L"Couldn't read from table \"SpaltenInhalt\"!");
        return false;
    }
    m_keys.assign(keyCells.size(), CString());
    for (int column = 0; column < m_nPrintableColumns; ++column) {
        const COleVariant& cell = keyCells[column];
        // Numbers, blank cells and empty texts are all refused. For printed column 2 the message
        // names cell E4, two columns on from C.
        if (cell.vt != VT_BSTR || !cell.bstrVal || !*cell.bstrVal) {
            m_strMessage.Format(L"Cell \"%s\" from table \"SpaltenInhalt\" has an invalid format. Must be text.\n",
                                m_columnContents.IndexToString(column + kFirstKeyColumn, kKeyRow).GetString());
            ShowError(m_strMessage);
            return false;
        }
        m_keys[column] = cell.bstrVal;
        // Keys are held in lower case, so "Pos" in the sheet becomes "pos", and a comparison has
        // to use lower-case names.
        m_keys[column].MakeLower();
    }
    return true;
}

// When nothing is found, `sheet` keeps whatever it was attached to. That is why initSheets
// releases the optional sheets before it looks them up.
bool CExcelListExport::selectSheet(const CString& name, CWorksheets& sheets, CWorksheet& sheet, bool showError) {
    const CString shortened = name.Left(kLongestSheetName);
    IDispatch* const found = sheets.GetItem(shortened);
    if (found) {
        // The wrapper takes over the reference that GetItem returned, so it isn't released here.
        sheet.AttachDispatch(found);
        return true;
    }
    if (showError) {
        CString text;
        text.Format(tresk::TranslateLibraryText(L"Tabelle \"%s\" kann nicht geöffnet werden"), shortened.GetString());
        ShowError(text);
    }
    return false;
}

// Succeeds without adding anything when the sheet is already there. The sheet isn't handed back in
// either case; selectSheet attaches it.
bool CExcelListExport::createSheet(const CString& name, CWorksheets& sheets) {
    const CString shortened = name.Left(kLongestSheetName);
    if (IDispatch* const existing = sheets.GetItem(shortened)) {
        // The lookup only asked whether the sheet exists. No wrapper takes the reference, so it
        // has to be given back here.
        existing->Release();
        return true;
    }
    // A sheet is added only under a name it can have.
    if (!tresk::workbook::IsValidSheetName(shortened.View())) {
        ShowError(L"Couldn't add new table");
        return false;
    }
    COleVariant none;
    none.vt = VT_NULL;
    COleVariant before(none);
    COleVariant after(none);
    COleVariant count(none);
    COleVariant type(none);
    CWorksheet added;
    added.AttachDispatch(sheets.AddSheet(before, after, count, type));
    bool named = added.m_lpDispatch != nullptr;
    if (named) {
        try {
            // Excel can still refuse the name at this point. Here that counts as a failure and the
            // exception ends, unlike in initSheets, where it travels on to the caller.
            added.SetName(shortened);
        } catch (CException* error) {
            error->Delete();
            named = false;
        }
    }
    if (!named) ShowError(L"Couldn't add new table");
    return named;
}
