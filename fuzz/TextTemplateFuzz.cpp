// Fuzz target for text templates: the input is the template, which lays out a
// small parts list whose values hold '$' and '|'. Every template, whatever
// its blocks, placeholders, page variables, line ends or byte-order mark,
// ends the export with 1 or 0, never a crash, a hang or a read past its end.
#include <tresk/export/partslist/Article.h>
#include <tresk/export/partslist/StList.h>
#include <tresk/export/texttemplate/TextStListExport.h>
#include <tresk/platform/system/MessageSink.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tresk::fuzzing::ScratchFile templateFile;
    static tresk::fuzzing::ScratchFile outputFile;
    static const CString output = outputFile.Write("");
    tresk::messages::CapturedMessages messages;

    CArticle articles[3];
    articles[0].m_strPos = L"$POS";
    articles[0].m_strText = L"a|b\n$TXT\nc";
    articles[1].m_dQuantity = 12345678.5;
    articles[1].m_strText = L"\n\n";
    articles[2].m_strCurrency = L"EUR|";
    articles[2].m_strText = L"x\ny\nz\nw\nv\nu";
    CStList list;
    for (CArticle& article : articles) list.AddTail(&article);

    const CString& path = templateFile.Write(std::string_view(reinterpret_cast<const char*>(data), size));
    CTextStListExport exporter;
    const int result = exporter.CreateStList(list, output, path, nullptr);
    if (result != 0 && result != 1) __builtin_trap();
    return 0;
}
