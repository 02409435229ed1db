/*
 * Collects named cells into rows, merges cells of equal name and cuts rows that are too tall.
 * Cells added through append pass through AppendOrMerge, which either keeps the pointer or copies
 * the value into the cell already there. splitRow builds its second row the same way. Rows and row
 * arrays delete what they hold when they are destroyed, so a pointer they have taken must not be
 * deleted elsewhere.
 */
#include <tresk/export/excelrows/ExcelRow.h>

#include <tresk/platform/base/Exceptions.h>

#include <algorithm>

namespace {

constexpr int kLongestSheetName = 31;

// Gives `target` the value of `source` when it holds one.
void TakeValue(CExcelCell& target, const CExcelCell& source) {
    int integer = 0;
    float single = 0;
    double number = 0;
    CString text;
    // A cell has one kind, so at most one branch applies. An empty source matches none of them and
    // leaves the target's name and value as they are.
    if (source.getValue(integer)) {
        target.setValue(source.getName(), integer);
    } else if (source.getValue(single)) {
        target.setValue(source.getName(), single);
    } else if (source.getValue(number)) {
        target.setValue(source.getName(), number);
    } else if (source.getValue(text)) {
        target.setValue(source.getName(), text);
    }
}

}  // namespace

CExcelRow::CExcelRow() : m_bNewPage(false), m_bEmptyRow(false), m_bNewSheet(false) {}

CExcelRow::~CExcelRow() {
    for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
}

// The result tells who owns `cell` afterwards: the row on true, the caller on false.
bool CExcelRow::AppendOrMerge(CExcelCell* cell) {
    const CString name = cell->getName();
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        CExcelCell* held = GetAt(i);
        if (held->getName().CompareNoCase(name) == 0) {
            // The same cell appended again has nothing to take over. It isn't added a second time
            // either, which would make the destructor delete it twice.
            if (held != cell) TakeValue(*held, *cell);
            return false;
        }
    }
    Add(cell);
    return true;
}

void CExcelRow::append(CExcelCell* cell) {
    if (cell) AppendOrMerge(cell);
}

CExcelCell* CExcelRow::getAt(int index) const {
    if (index < 0) AfxThrowInvalidArgException();
    return index < GetSize() ? GetAt(index) : nullptr;
}

int CExcelRow::getMaxTextLines() const {
    int lines = 1;
    for (INT_PTR i = 0; i < GetSize(); ++i) lines = std::max(lines, GetAt(i)->getTextLines());
    return lines;
}

bool CExcelRow::isNewPage() const { return m_bNewPage; }
bool CExcelRow::isEmptyRow() const { return m_bEmptyRow; }

void CExcelRow::setNewSheet(const CString& name) {
    m_bNewSheet = true;
    m_strSheetName = name.Left(kLongestSheetName);
}

CExcelRow* CExcelRow::splitRow(int lines) {
    auto* rest = new CExcelRow;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        CExcelCell& cell = *GetAt(i);
        CString text;
        CExcelCell* piece;
        if (!cell.getValue(text)) {
            piece = new CExcelCell(cell.getName());
        } else {
            // The line feed that ends line `lines`.
            int cut = -1;
            // Ends with `cut` at the line feed number `lines`, or at -1 when the text has fewer.
            for (int feeds = 0; feeds < lines;) {
                cut = text.Find(L'\n', cut + 1);
                if (cut < 0) break;
                ++feeds;
            }
            // "a\nb\nc" with 2 lines has its cut at 3: "a\nb" stays, "c" moves on and the line
            // feed between them is dropped. With "a\n" and 1 line nothing follows the cut, so the
            // text stays whole and the piece is a blank.
            if (lines > 0 && cut >= 0 && cut < text.GetLength() - 1) {
                piece = new CExcelCell(cell.getName(), text.Mid(cut + 1));
                cell.setValue(cell.getName(), text.Left(cut));
            } else {
                piece = new CExcelCell(cell.getName(), CString(L" "));
            }
        }
        // A piece whose name is already in the new row was only merged, so it still has to be
        // freed here.
        if (!rest->AppendOrMerge(piece)) delete piece;
    }
    return rest;
}

CExcelRowArray::CExcelRowArray() = default;

CExcelRowArray::~CExcelRowArray() {
    for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
}

CExcelRow* CExcelRowArray::getAt(int index) const {
    if (index < 0) AfxThrowInvalidArgException();
    return index < GetSize() ? GetAt(index) : nullptr;
}

bool CExcelRowArray::insertAt(int index, CExcelRow* row) {
    if (index < 0) AfxThrowInvalidArgException();
    // An index equal to the count is refused too, so this can't append. A refused row stays with
    // the caller.
    if (index >= GetSize()) return false;
    InsertAt(index, row);
    return true;
}
