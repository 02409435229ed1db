// The demo of the print engine: a two-page report generated from a small
// mask file and a tree of print variables, printed to a PDF file and written
// as text beside it. Runs without a display (on Qt's offscreen platform).
//   tresk-demo-report [report.pdf]
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/Printing.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/variables/DataTree.h>

namespace {

// An OBJ record: a text (kind 0) or a rectangle (kind 2) of the mask, in
// mask units of a page 794 wide (an A4 page at 96 dots an inch, so that font
// sizes print in points), kept where it stands in its frame (fit
// mode 2); `variable` fills a text from the tree.
std::string Obj(int kind, const std::string& text, int left, int top, int width, int height, int size,
                const std::string& variable, bool frame = false) {
    const std::string l = std::to_string(left);
    const std::string t = std::to_string(top);
    return "OBJ(" + std::to_string(kind) + "," + text + ",Arial," + std::to_string(size) + "," + l + "," + l + "," +
           l + "," + t + "," + t + "," + t + "," + std::to_string(width) + "," + std::to_string(height) +
           ",0,0,2,0,0,0,0," + (frame ? "1" : "0") + ",0," + variable + ",0,0,0,255,255,255,0,0,-1,-1,2,0)\r\n";
}

// Two form pages, each headed by the project's name and showing one room.
std::string ReportMask() {
    std::string mask = "VER(2.0)\r\nDOC(794,0)\r\n";
    for (const char* page : {"Raum1", "Raum2"}) {
        mask += std::string("PAG(") + page + ",0)\r\nFRM(Seite,1080,0)\r\n";
        mask += Obj(0, "Projekt", 60, 60, 660, 48, 16, "Projekt");
        mask += Obj(2, "<*E*>", 54, 150, 672, 180, 2, "<*E*>", true);
        mask += Obj(0, "Raum", 72, 168, 360, 36, 12, "Raum");
        mask += Obj(0, "Heizlast", 72, 228, 360, 36, 12, "Heizlast");
    }
    return mask + "PAG(%EOF,0)\r\n";
}

// An engine with the report's pages generated for the device context, or,
// without one, for the mask's own page size.
std::unique_ptr<CPrintEngine> GeneratedReport(const std::string& maskPath, CDataTree& tree, CDC* dc) {
    std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    const std::wstring wideMask(maskPath.begin(), maskPath.end());
    engine->SetMaskFilePath(CString(wideMask.c_str()));
    engine->SetDataPtr(&tree);
    engine->SetEngineDC(dc);
    engine->WriteTempFile(-1);
    return engine;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string pdf = argc > 1 ? argv[1] : "demo-report.pdf";
    const std::string folder = pdf.substr(0, pdf.find_last_of('/') + 1);
    const std::string maskPath = folder + "demo-report.prm";
    std::ofstream(maskPath, std::ios::binary) << ReportMask();

    CDataTree tree;
    const wchar_t* rooms[][2] = {{L"Room 1.01 Office", L"1,240 W"}, {L"Room 1.02 Meeting", L"2,180 W"}};
    for (const auto& room : rooms) {
        CDataTree* child = tree.AddChild();
        child->AddValue(L"Projekt", L"Demo school, heating");
        child->AddValue(L"Raum", room[0]);
        child->AddValue(L"Heizlast", room[1]);
    }

    const std::wstring widePdf(pdf.begin(), pdf.end());
    const HDC printer = CreateDCW(nullptr, L"PDF", widePdf.c_str(), nullptr);
    if (!printer) return 1;
    CDC dc;
    dc.Attach(printer);
    dc.m_hAttribDC = printer;
    dc.m_bPrinting = TRUE;

    std::unique_ptr<CPrintEngine> engine = GeneratedReport(maskPath, tree, &dc);
    std::printf("Generated %d pages\n", engine->GetPageCount());

    bool printed = dc.StartDoc(L"Demo report") > 0;
    for (int page = 0; printed && page < engine->GetPageCount(); ++page) engine->PrintPage(page, 0, printer);
    printed = printed && dc.EndDoc() > 0;
    engine->SetEngineDC(nullptr);
    dc.Detach();
    DeleteDC(printer);
    std::printf("%s %s\n", printed ? "Printed to" : "Could not print to", pdf.c_str());

    // The text is laid out on the mask's page, a character cell a column.
    const std::string text = folder + "demo-report.txt";
    const std::wstring wideText(text.begin(), text.end());
    const bool written = GeneratedReport(maskPath, tree, nullptr)->OutputToTextFileChecked(wideText.c_str(), 0);
    std::printf("%s %s\n", written ? "Written as text to" : "Could not write", text.c_str());
    return printed && written ? 0 : 1;
}
