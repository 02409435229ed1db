// Fuzz target for the row-based export: the format template's layout
// numbers and column keys and the rows come from the input, so every check
// of what a template holds and every way a page can be cut, broken or left
// for another sheet is reached. Each of the first six bytes chooses a value
// of one layout cell (C4, C5, C7 to C10), each of the next four one key
// cell (C4 to F4); every further byte is one row: a new page, an empty row,
// a new sheet of one of a few names (one of them refused), or a data row
// whose text has 1 to 40 lines. Any input ends with true or false, never a
// crash, an out-of-bounds read, a leak or an undefined conversion.
#include <tresk/export/excellist/ExcelListExport.h>
#include <tresk/platform/system/MessageSink.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "ScratchFile.h"
#include "TemplateWorkbooks.h"

namespace {

using tresk::fuzzing::SaveSheets;
using tresk::fuzzing::SheetCells;

// Values a layout cell can hold; large line counts that are allowed would
// only make the run slow, so the largest allowed ones here are small.
COleVariant LayoutValue(std::uint8_t choice) {
    const double numbers[] = {-1, 0, 0.5, 1, 1.5, 2, 2.7, 3, 5, 9, 20, 701, 1e12, 1048577, -1e300};
    constexpr std::size_t count = sizeof numbers / sizeof numbers[0];
    if (choice < count) return COleVariant(numbers[choice]);
    switch (choice % 4) {
    case 0: return COleVariant();
    case 1: return COleVariant(L"3");
    case 2: return COleVariant(static_cast<short>(VARIANT_TRUE), VT_BOOL);
    default: return COleVariant(static_cast<double>(choice % 4 + 1));
    }
}

COleVariant KeyValue(std::uint8_t choice) {
    const wchar_t* const texts[] = {L"Pos", L"MENGE", L"text", L"Info", L" ", L"TEXT"};
    constexpr std::size_t count = sizeof texts / sizeof texts[0];
    if (choice < count) return COleVariant(texts[choice]);
    return choice % 2 ? COleVariant() : COleVariant(7.0);
}

CExcelRow* RowOf(std::uint8_t choice, std::size_t index) {
    auto* row = new CExcelRow;
    switch (choice % 8) {
    case 0: row->m_bNewPage = true; return row;
    case 1: row->m_bEmptyRow = true; return row;
    case 2: {
        const wchar_t* const names[] = {L"Teil A", L"Teil B", L"Liste", L"Teil/C"};
        row->setNewSheet(names[choice / 8 % 4]);
        return row;
    }
    default: break;
    }
    CString text;
    for (int line = 0, lines = choice % 40 + 1; line < lines; ++line) text += line ? L"\nZ" : L"Z";
    CString pos;
    pos.Format(L"%u", static_cast<unsigned>(index));
    row->append(new CExcelCell(L"pos", pos));
    row->append(new CExcelCell(L"Text", text));
    row->append(new CExcelCell(L"Menge", static_cast<double>(choice)));
    if (choice & 0x80) row->append(new CExcelCell(L"Info", static_cast<int>(choice)));
    return row;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kChoices = 10;
    if (size < kChoices) return 0;
    static tresk::fuzzing::ScratchFile scratch;
    static const CString folder = [] {
        const CString input = scratch.Write({});
        return input.Left(input.ReverseFind(L'/') + 1);
    }();
    const CString format = folder + L"format.xlsx";
    const CString output = folder + L"output.xlsx";
    const auto previous = tresk::messages::SetPresenter([](const CString&, UINT) { return IDOK; });
    {
        CMSExcel2k excel;
        if (!excel.RunMSExcel()) std::abort();
        const wchar_t* const layoutCells[] = {L"C4", L"C5", L"C7", L"C8", L"C9", L"C10"};
        const wchar_t* const keyCells[] = {L"C4", L"D4", L"E4", L"F4"};
        SheetCells variables;
        SheetCells keys;
        for (int index = 0; index < 6; ++index) variables.emplace_back(layoutCells[index], LayoutValue(data[index]));
        for (int index = 0; index < 4; ++index) keys.emplace_back(keyCells[index], KeyValue(data[6 + index]));
        keys.emplace_back(L"C5", COleVariant(L"Vorgabe"));
        const bool made = SaveSheets(excel, format,
                                     {{L"KopfSeite1", {{L"A1", COleVariant(L"Kopf $PROJ_NA $proj_nr")}}},
                                      {L"KopfFolgende", {{L"B2", COleVariant(L"$proj_da")}}},
                                      {L"Fussleiste", {{L"A1", COleVariant(L"Fuss $proj_da")}}},
                                      {L"Variablen", variables},
                                      {L"SpaltenInhalt", keys}}) &&
                          SaveSheets(excel, output, {{L"Liste", {}}});
        if (!made) std::abort();
    }
    CExcelRowArray rows;
    for (std::size_t index = kChoices; index < size && rows.GetCount() < 40; ++index) {
        rows.Add(RowOf(data[index], index));
    }
    CExcelProjectInfo info;
    int pages = 1;
    CExcelListExport exporter;
    const bool done =
        exporter.doExport(rows, folder + L"list.xlsx", L"Liste", format, output, pages, &info, nullptr, data[0] % 2);
    if (done && pages < 2) std::abort();
    tresk::messages::SetPresenter(previous);
    return 0;
}
