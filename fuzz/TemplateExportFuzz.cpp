// Fuzz target for the template export: the format template's layout numbers
// and column keys and the parts list come from the input, so every check of
// what a template holds and every way a page can be cut is reached. Each
// byte of the first six chooses a value of one layout cell (C4, C5, C7 to
// C10), each of the next nine one key cell (C4 to K4), the next one the
// answer to the question about extra keys; every further byte is one
// article, its text's line count (1 to 50) and, with the high bit, a
// quantity that is no number. Any input ends with 1 or 0, never a crash, an
// out-of-bounds read, a leak or an undefined conversion.
#include <tresk/export/exceltemplate/StListExport.h>
#include <tresk/platform/system/MessageSink.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "ScratchFile.h"
#include "TemplateWorkbooks.h"

namespace {

using tresk::fuzzing::SaveSheets;
using tresk::fuzzing::SheetCells;

// Values a layout cell can hold; large line counts that are allowed would
// only make the run slow, so the largest allowed ones here are small (the
// bounds themselves, such as 700 printable columns, are tested elsewhere).
COleVariant LayoutValue(std::uint8_t choice) {
    const double numbers[] = {-1, 0, 0.5, 1, 1.5, 2, 2.7, 3, 5, 9, 11, 20, 40, 70, 701, 1e12, 1048577, -1e300};
    constexpr std::size_t count = sizeof numbers / sizeof numbers[0];
    if (choice < count) return COleVariant(numbers[choice]);
    switch (choice % 4) {
    case 0: return COleVariant();
    case 1: return COleVariant(L"3");
    case 2: return COleVariant(static_cast<short>(VARIANT_TRUE), VT_BOOL);
    default: return COleVariant(static_cast<double>(choice % 7 + 1));
    }
}

COleVariant KeyValue(std::uint8_t choice) {
    const wchar_t* const texts[] = {L"POS",   L"menge", L"Einheit", L"TEXT", L"artnr", L"PREIS", L"GesamtPreis",
                                    L"WAEHRUNG", L"alt",   L"FOO",     L" ",    L"TEXT"};
    constexpr std::size_t count = sizeof texts / sizeof texts[0];
    if (choice < count) return COleVariant(texts[choice]);
    return choice % 2 ? COleVariant() : COleVariant(7.0);
}

struct Templates {
    CString format;
    CString output;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kChoices = 16;
    if (size < kChoices) return 0;
    static tresk::fuzzing::ScratchFile scratch;
    static const CString folder = [] {
        const CString input = scratch.Write({});
        return input.Left(input.ReverseFind(L'/') + 1);
    }();
    const Templates templates{folder + L"format.xlsx", folder + L"output.xlsx"};
    const int answer = data[15] % 2 ? IDYES : IDNO;
    const auto previous = tresk::messages::SetPresenter([answer](const CString&, UINT) { return answer; });
    {
        CMSExcel2k excel;
        if (!excel.RunMSExcel()) std::abort();
        const wchar_t* const layoutCells[] = {L"C4", L"C5", L"C7", L"C8", L"C9", L"C10"};
        const wchar_t* const keyCells[] = {L"C4", L"D4", L"E4", L"F4", L"G4", L"H4", L"I4", L"J4", L"K4"};
        SheetCells variables;
        SheetCells keys;
        for (int index = 0; index < 6; ++index) variables.emplace_back(layoutCells[index], LayoutValue(data[index]));
        for (int index = 0; index < 9; ++index) keys.emplace_back(keyCells[index], KeyValue(data[6 + index]));
        keys.emplace_back(L"C5", COleVariant(L"Vorgabe"));
        const bool made =
            SaveSheets(excel, templates.format,
                       {{L"KopfSeite1", {{L"A1", COleVariant(L"Kopf $PROJ_NA $proj_nr")}}},
                        {L"KopfFolgende", {{L"B2", COleVariant(L"$proj_da")}}},
                        {L"Fussleiste", {{L"A1", COleVariant(L"Fuss $proj_da")}}},
                        {L"Variablen", variables},
                        {L"SpaltenInhalt", keys}}) &&
            SaveSheets(excel, templates.output, {{L"Stueckliste", {}}});
        if (!made) std::abort();
    }
    std::vector<std::unique_ptr<CArticle>> articles;
    CStList list;
    for (std::size_t index = kChoices; index < size && articles.size() < 40; ++index) {
        articles.push_back(std::make_unique<CArticle>());
        CArticle& article = *articles.back();
        article.m_strPos.Format(L"%u", static_cast<unsigned>(index));
        article.m_dQuantity = data[index] & 0x80 ? std::numeric_limits<double>::quiet_NaN() : 1.0;
        for (int line = 0, lines = data[index] % 50 + 1; line < lines; ++line) article.m_strText += line ? L"\nZ" : L"Z";
        list.AddTail(&article);
    }
    CProjectInfo info;
    CStListExport exporter;
    const int result = exporter.CreateStList(list, folder + L"list.xlsx", templates.format, templates.output, &info,
                                             nullptr);
    if (result != 0 && result != 1) std::abort();
    std::set<CArticle*> own;
    for (const auto& article : articles) own.insert(article.get());
    for (POSITION position = list.GetHeadPosition(); position;) {
        auto* article = static_cast<CArticle*>(list.GetNext(position));
        if (!own.count(article)) delete article;
    }
    tresk::messages::SetPresenter(previous);
    return 0;
}
