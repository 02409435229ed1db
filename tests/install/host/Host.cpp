// A host program built against the installed library, outside its source
// tree: it includes a header of every area of the library and calls one of
// each area's functions, checking the result. Exits 0 when every check holds.
//   tresk-host <scratch folder>
#include <tresk/core/collections/ArrayEx.h>
#include <tresk/core/dataexchange/DDX.h>
#include <tresk/core/features/BetaCode.h>
#include <tresk/core/files/FileInfo.h>
#include <tresk/core/formatting/FortranString.h>
#include <tresk/core/formatting/Formatting.h>
#include <tresk/core/formatting/NumString.h>
#include <tresk/core/richtext/EditStream.h>
#include <tresk/core/startup/App.h>
#include <tresk/core/startup/ModulePaths.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/core/threading/ParallelJobs.h>
#include <tresk/core/trace/MessageTrace.h>
#include <tresk/core/translation/TranslationManager.h>
#include <tresk/export/excel/MSExcel2k.h>
#include <tresk/export/excel/Worksheet.h>
#include <tresk/export/excel/Worksheets.h>
#include <tresk/export/partslist/Article.h>
#include <tresk/geometry/BasePoint3d.h>
#include <tresk/online/archives/Unzipper.h>
#include <tresk/online/connection/ConnectionSettings.h>
#include <tresk/online/http/CurlManager.h>
#include <tresk/online/libraryfiles/LibraryFilesManager.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/system/Module.h>
#include <tresk/platform/ui/controls/Button.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/print/variables/DataTree.h>
#include <tresk/regions/editions/Edition.h>
#include <tresk/regions/names/LocalizedNames.h>
#include <tresk/treefiles/Node.h>
#include <tresk/units/UnitConversion.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

int g_failures = 0;
std::atomic<int> g_jobs{0};

void Check(bool holds, const char* what) {
    std::printf("%s %s\n", holds ? "ok    " : "FAILED", what);
    if (!holds) ++g_failures;
}

bool EndsWith(const CString& text, const wchar_t* end) {
    const CString tail(end);
    return text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()) == tail;
}

// What the library writes to standard error while `write` runs.
template <typename Write>
std::string StandardErrorOf(const std::string& scratch, Write write) {
    const std::string path = scratch + "/stderr.txt";
    std::fflush(stderr);
    const int saved = ::dup(2);
    if (saved < 0 || !std::freopen(path.c_str(), "w", stderr)) return {};
    write();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tresk-host <scratch folder>\n");
        return 2;
    }
    const std::string scratch = argv[1];

    // platform/base: the interface's 64-bit spelling and the formatter.
    CString text;
    text.Format(L"%I64u", ~static_cast<unsigned __int64>(0));
    Check(text == L"18446744073709551615", "platform/base: CString::Format of an unsigned __int64");

    // platform/system: the null module handle names the program.
    wchar_t program[4096];
    Check(GetModuleFileNameW(nullptr, program, 4096) > 0 && EndsWith(program, L"/tresk-host"),
          "platform/system: GetModuleFileNameW names the program");

    // platform/ui: a device context measures text without a display.
    CDC dc;
    Check(dc.CreateCompatibleDC(nullptr) && dc.GetTextExtent(CString(L"Tresk")).cx > 0,
          "platform/ui: CDC::GetTextExtent");

    // core/startup: loading the library started it.
    Check(gpLibTranslation != nullptr && EndsWith(GetModuleFilePath(ghLibInstance), L"/libTreskV1.so.1"),
          "core/startup: the library's module and translation module");

    // core/translation: without translation files a text shows its German
    // source with the context tag removed.
    CTranslationManager& manager = CTranslationManager::GetInstance();
    CTranslationModule* module = manager.AddModule(nullptr);
    Check(module && module->TranslateText(L"@Dialog@\u00D6" L"ffnen") == L"\u00D6" L"ffnen",
          "core/translation: CTranslationModule::TranslateText");
    manager.RemoveModule(nullptr);

    // core/strings
    Check(kovStrUtil::MatchesWildcardPattern(L"Netz.tre", L"*.TRE", false),
          "core/strings: kovStrUtil::MatchesWildcardPattern");

    // core/formatting
    Check(sformat(L"%i items", 3) == L"3 items", "core/formatting: sformat");
    Check(CNumString(L"2*(3,5+1)").Value() == 9.0, "core/formatting: CNumString::Value");
    Check(CFortranString(L"MAX(2,3)**2").Value() == 9.0, "core/formatting: CFortranString::Value");

    // core/dataexchange: a check box loaded from a bool.
    CWnd owner;
    CButton box;
    bool ticked = true;
    owner.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 100, 40), nullptr, 0);
    box.Create(L"x", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 50, 20), &owner, 1);
    CDataExchange exchange(&owner, FALSE);
    DDX::CheckBool(&exchange, 1, ticked);
    Check(box.GetCheck() == BST_CHECKED, "core/dataexchange: DDX::CheckBool");
    owner.DestroyWindow();

    // core/collections
    CArrayEx<CString, const CString&> parts;
    Check(parts.Split(L"a;b;c", L";") == 3 && parts[2] == L"c", "core/collections: CArrayEx::Split");

    // core/features
    BetaCode::SetList(L"Host;Tools");
    Check(BetaCode::Check(L"TOOLS") == 1 && BetaCode::Check(L"Other") == 0, "core/features: BetaCode::Check");

    // core/richtext
    CHARFORMAT2W format{};
    EditStream::GetDefaultFont(format, L"Arial");
    Check(format.yHeight == 200 && CString(format.szFaceName) == L"Arial", "core/richtext: EditStream::GetDefaultFont");

    // core/threading
    const auto job = [](void*) -> DWORD {
        ++g_jobs;
        return 0;
    };
    Check(kovThreading::doParallelJobs(job, nullptr, 3, 0, nullptr) && g_jobs == 3,
          "core/threading: kovThreading::doParallelJobs");

    // treefiles and core/files: a tree file written, measured and read back.
    const CString tree = CString(scratch.c_str()) + L"/settings.tre";
    CNode root(L"Settings");
    root.AddLeaf(L"Size", L"DN 25", false);
    __int64 size = 0;
    Check(root.WriteToFile(tree, false, true, false, 0, L':'), "treefiles: CNode::WriteToFile");
    Check(GetFileSize(CFilePath(tree), size) && size > 0, "core/files: GetFileSize into an __int64");
    const std::unique_ptr<CNode> read(CNode::ReadFromFile(CFilePath(tree), false, L':', nullptr, 0));
    Check(read && read->GetStrValue(L"Size", L"") == L"DN 25", "treefiles: CNode::ReadFromFile");

    // core/trace: the message's line goes to the debug output, which is
    // standard error when TRESK_DEBUG_OUTPUT is set.
    ::setenv("TRESK_DEBUG_OUTPUT", "1", 1);
    const std::string trace = StandardErrorOf(scratch, [] { TraceMessage(L"host", WM_KEYDOWN, 0x41, 1, 0); });
    ::unsetenv("TRESK_DEBUG_OUTPUT");
    Check(trace.find("WM_KEYDOWN") != std::string::npos, "core/trace: TraceMessage");

    // print: the print variables of a tree node.
    CNode data(L"Print");
    data.AddChild(L"Child")->AddLeaf(L"Total", L"12,5", false);
    CDataTree variables;
    Check(variables.LoadFromNode(&data) && variables.m_lstChildren.GetHead()->AddValue(L"TOTAL", L"13") == 1,
          "print: CDataTree::LoadFromNode");

    // units
    Check(kovUnits::unitTrans(1500.0, eUnitMillimeter, eUnitMeter) == 1.5, "units: kovUnits::unitTrans");

    // geometry
    Check(kovBasePoint3d(1, 2, 3).getDistanceTo(kovBasePoint3d(4, 6, 15)) == 13.0,
          "geometry: kovBasePoint3d::getDistanceTo");

    // export: the parts-list model, and a workbook saved through the Excel
    // automation layer as a zip package.
    CArticle article;
    article.m_strText = L"Rohr\nDN 25";
    Check(article.GetTextLines() == 2, "export/partslist: CArticle::GetTextLines");
    const CString workbookPath = CString(scratch.c_str()) + L"/list.xlsx";
    {
        CMSExcel2k excel;
        Check(excel.RunMSExcel(0) == 1, "export/excel: CMSExcel2k::RunMSExcel");
        excel.m_workbook.AttachDispatch(excel.m_workbooks.Add(excel.m_missing));
        CWorksheets sheets;
        sheets.AttachDispatch(excel.m_workbook.GetWorksheets());
        CWorksheet sheet;
        sheet.AttachDispatch(sheets.GetItem(1));
        sheet.SetValueAt(COleVariant(L"Rohr"), 0, 0);
        excel.m_workbook.Close(workbookPath, excel.m_true, excel.m_missing);
    }
    std::ifstream saved(scratch + "/list.xlsx", std::ios::binary);
    char signature[2] = {};
    saved.read(signature, 2);
    Check(signature[0] == 'P' && signature[1] == 'K', "export/excel: CWorkbook::Close saves a workbook package");
    // online: a file beside which no archive lies is had loose; a file that is
    // no zip archive does not open as one.
    Check(kovLibraryFilesManager::accessFile(tree), "online: kovLibraryFilesManager::accessFile");
    CUnzipper unzipper;
    Check(!unzipper.OpenZip(tree) && unzipper.GetFileCount() == 0, "online: CUnzipper::OpenZip");
    // online: the client fetches only http and https addresses.
    CString body;
    Check(GetCurlManager(0).downloadUtf8Stream(body, CString(L"file://") + tree, 1000) == kovCurlManager::eTransferError,
          "online: kovCurlManager::downloadUtf8Stream");
    Check(GetConnectionSettings().m_bUseIESettings, "online: GetConnectionSettings");

    Check(LocalizedNames::GetLCID(L"de") == 1031, "regions: LocalizedNames::GetLCID");
    Check(FmtVerStr(L"Heizung", 25) == L"Heizung 25", "regions: FmtVerStr");
    return g_failures == 0 ? 0 : 1;
}
