// Fuzz target for page generation from a mask: a small fixed tree of print
// variables (sections, groups and rows with plain, multi-line, HTML and rich
// texts) is printed with the fuzzed mask. Generation must end (the fuzzer's
// timeout stands guard over the page loop), leave no page file open, count
// one page per page file and give page files that all read back; malformed
// records may only raise the invalid-argument exception, and a reset must
// delete every page file.
//
// Input: one byte of switches (1: the paper is 1000 units wide and as low as
// 40 plus 16 times the second byte, so that pages hold little), the second
// byte, then the mask file's bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <tresk/platform/base/Exceptions.h>
#include <tresk/platform/system/NativePath.h>
#include <tresk/print/engine/PrintEngine.h>

#include "FuzzInput.h"
#include "ScratchFile.h"
#include "WideInput.h"

namespace {

using tresk::fuzzing::Fail;

constexpr const char* kTarget = "page generation";

void AddRow(CDataTree& group, int number) {
    CDataTree* row = group.AddChild();
    CString name;
    name.Format(L"Zeile %d", number);
    row->AddValue(L"Name", name);
    CString lines;
    for (int line = 0; line < 4 * number; ++line) lines += L"Text der Zeile\n";
    row->AddValue(L"Text", lines);
    row->AddValue(L"Html", L"<b>fett</b> und <i>schr\u00E4g</i><br>zweite Zeile<br>dritte");
    row->AddValue(L"Rich", L"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 eins\\par zwei\\par drei\\par vier}");
    row->AddValue(L"Betrag", L"1.234,50");
}

// Three sections of three groups of up to three rows; the third section is
// not printed.
const CDataTree& Tree() {
    static const CDataTree tree = [] {
        CDataTree root;
        for (int section = 0; section < 3; ++section) {
            CDataTree* child = root.AddChild();
            child->AddValue(L"Name", L"Abschnitt");
            child->m_bPrint = section < 2 ? 1 : 0;
            for (int group = 0; group < 3; ++group) {
                CDataTree* grouped = child->AddChild();
                grouped->AddValue(L"Name", L"Gruppe");
                for (int row = 0; row <= group; ++row) AddRow(*grouped, row + 1);
            }
        }
        return root;
    }();
    return tree;
}

bool Exists(const CString& path) { return ::access(tresk::files::NativePath(path.View()).c_str(), F_OK) == 0; }

}  // namespace

// The leak checker leaves alone the memory that fontconfig keeps for the life
// of the process once Qt has asked it for a font; it is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tresk::fuzzing::ScratchFile scratch;
    tresk::fuzzing::FuzzInput input(data, size);
    const std::uint8_t switches = input.Byte();
    const std::uint8_t low = input.Byte();
    const std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    if (engine->SetMaskFilePath(scratch.Write(input.Rest())) != 1) Fail(kTarget, "the mask could not be set");
    // A page wider than high keeps its height whatever the mask's DOC says.
    if (switches & 1) engine->m_sizePaper = CSize(1000, 40 + 16 * low);
    engine->m_bTextOutput = 1;
    CDataTree tree(Tree());
    engine->SetDataPtr(&tree);
    try {
        engine->WriteTempFile(-1);
    } catch (CInvalidArgException* exception) {
        exception->Delete();
    }
    if (CPrintEngine::GetTempPageFile()) Fail(kTarget, "a page file left open");
    if (engine->GetPageCount() != engine->m_aTempFiles.GetSize()) Fail(kTarget, "pages and page files differ");
    for (int page = 0; page < engine->GetPageCount(); ++page) {
        if (engine->ReadPageFromFile(page, nullptr) != 1) Fail(kTarget, "a page file does not read back");
    }
    std::vector<CString> files;
    for (INT_PTR index = 0; index < engine->m_aTempFiles.GetSize(); ++index) files.push_back(engine->m_aTempFiles[index]);
    engine->ResetEngine();
    for (const CString& file : files) {
        if (Exists(file)) Fail(kTarget, "a page file outlived the reset");
    }
    return 0;
}
