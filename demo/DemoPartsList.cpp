// The demo's parts list: a format template and an output template built
// through the Excel automation layer, as a host's set-up program would make
// them, then three articles exported into a new workbook.
#include "DemoPartsList.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <tresk/export/exceltemplate/StListExport.h>
#include <tresk/platform/base/CodePage.h>

namespace {

// Builds two template workbooks through Excel, then exports three articles with them into a third
// one. MakeTemplates has to succeed first, because the exporter is given the paths of both
// templates. It fills its sheets through AddSheet, and its first failed step ends it with false.
// ExportDemoPartsList turns a failure of either stage into a message and the result 1.
struct CellValue {
    const wchar_t* cell;
    COleVariant value;
};

// Adds a sheet named `name` to `book` and fills its cells.
bool AddSheet(CMSExcel2k& excel, CWorksheets& sheets, const wchar_t* name, std::initializer_list<CellValue> cells) {
    // With all four optional arguments missing, Excel uses its own defaults and adds one worksheet
    // before the active one.
    COleVariant missing(excel.m_missing);
    CWorksheet sheet;
    sheet.AttachDispatch(sheets.AddSheet(missing, missing, missing, missing));
    if (!sheet.m_lpDispatch) return false;
    // Automation errors arrive as exceptions; turning them into false lets the && chain in
    // MakeTemplates stop at the first sheet that fails.
    try {
        sheet.SetName(name);
        for (const CellValue& cell : cells) sheet.SetValueAt(cell.value, COleVariant(cell.cell));
    } catch (CException* error) {
        // An MFC exception is released through its own Delete, because the object knows how it was
        // allocated.
        error->Delete();
        return false;
    }
    return true;
}

bool MakeTemplates(const CString& formatPath, const CString& outputPath) {
    CMSExcel2k excel;
    if (!excel.RunMSExcel(1)) return false;
    CWorkbook format;
    format.AttachDispatch(excel.m_workbooks.Add(excel.m_missing));
    CWorksheets formatSheets;
    formatSheets.AttachDispatch(format.GetWorksheets());
    const bool made =
        AddSheet(excel, formatSheets, L"KopfSeite1",
                 {{L"A1", COleVariant(L"Stückliste $proj_na")}, {L"A2", COleVariant(L"Pos")},
                  {L"B2", COleVariant(L"Menge")}, {L"C2", COleVariant(L"Text")}}) &&
        AddSheet(excel, formatSheets, L"KopfFolgende", {{L"A1", COleVariant(L"Fortsetzung $proj_na")}}) &&
        AddSheet(excel, formatSheets, L"Fussleiste", {{L"A1", COleVariant(L"Projekt $proj_nr, $proj_da")}}) &&
        AddSheet(excel, formatSheets, L"Variablen",
                 {{L"C4", COleVariant(1.0)}, {L"C5", COleVariant(3.0)}, {L"C7", COleVariant(2.0)},
                  {L"C8", COleVariant(1.0)}, {L"C9", COleVariant(5.0)}, {L"C10", COleVariant(8.0)}}) &&
        AddSheet(excel, formatSheets, L"SpaltenInhalt",
                 {{L"C4", COleVariant(L"POS")}, {L"D4", COleVariant(L"MENGE")}, {L"E4", COleVariant(L"TEXT")}});
    if (!made) return false;
    // AddSheet keeps its sheet wrapper to itself, so the sheet is fetched again by name to set a
    // width.
    CWorksheet columns;
    columns.AttachDispatch(formatSheets.GetItem(CString(L"SpaltenInhalt")));
    if (!columns.SetWidth(40, 4)) return false;
    format.Close(formatPath, excel.m_true, excel.m_missing);

    CWorkbook output;
    output.AttachDispatch(excel.m_workbooks.Add(excel.m_missing));
    CWorksheets outputSheets;
    outputSheets.AttachDispatch(output.GetWorksheets());
    if (!AddSheet(excel, outputSheets, L"Stueckliste", {})) return false;
    output.Close(outputPath, excel.m_true, excel.m_missing);
    // The results of the two Close calls are not looked at; the files on disk decide.
    return std::filesystem::exists(formatPath.GetString()) && std::filesystem::exists(outputPath.GetString());
}

}  // namespace

int ExportDemoPartsList() {
    // An empty variable counts as unset: *named is then the terminating zero, and the temporary
    // folder is used.
    const char* named = std::getenv("TRESK_DEMO_OUTPUT");
    const std::filesystem::path folder =
        named && *named ? std::filesystem::path(named) : std::filesystem::temp_directory_path() / "tresk-demo";
    // With an error code the call does not throw, and a folder that already exists is no error. A
    // folder that cannot be made shows up in MakeTemplates.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const CString formatPath((folder / "format.xlsx").wstring().c_str());
    const CString outputPath((folder / "output.xlsx").wstring().c_str());
    const CString listPath((folder / "parts-list.xlsx").wstring().c_str());
    if (!MakeTemplates(formatPath, outputPath)) {
        std::printf("The template workbooks could not be made in %s.\n", folder.string().c_str());
        return 1;
    }

    // The list is given the addresses of these elements, so the array must stay in place until
    // CreateStList has returned.
    CArticle articles[3];
    const wchar_t* texts[] = {L"Rohr DN 50, Stahl verzinkt", L"Bogen 90°\nDN 50", L"Rohrschelle"};
    const double quantities[] = {12, 4, 6};
    CStList list;
    for (int index = 0; index < 3; ++index) {
        // Positions count from 1, so index 0 becomes position "1" with quantity 12 and the pipe
        // text.
        articles[index].m_strPos.Format(L"%d", index + 1);
        articles[index].m_dQuantity = quantities[index];
        articles[index].m_strText = texts[index];
        list.AddTail(&articles[index]);
    }
    CProjectInfo project;
    project.m_strName = L"Schule Nord";
    project.m_strNumber = L"2026-17";
    project.m_strDate = L"27.12.2026";
    CStListExport exporter;
    if (!exporter.CreateStList(list, listPath, formatPath, outputPath, &project, nullptr)) {
        std::printf("The parts list could not be exported.\n");
        return 1;
    }
    std::printf("The parts list of three articles was written to %s.\n", (folder / "parts-list.xlsx").string().c_str());
    return 0;
}
