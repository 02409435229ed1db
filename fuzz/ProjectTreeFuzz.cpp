// Fuzz target for the project-tree reader, in its file form (plain and
// scrambled) and its text form. A file must read as its decoded text reads;
// a tree that reads must read back from its own text to the same text. The
// first byte of an input chooses the options; the rest is the file's content.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <tresk/core/files/TextFileCoding.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/treefiles/project/ProNodeBase.h>

#include "ScratchFile.h"

namespace {

using Tree = std::unique_ptr<CProNodeBase>;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "project tree fuzz: %s\n", what);
    std::abort();
}

std::wstring TextOf(const CProNodeBase& root, bool indent) {
    wchar_t* text = nullptr;
    if (!root.WriteToString(text, false, indent)) Fail("the writer failed");
    const std::unique_ptr<wchar_t[]> owned(text);
    if (static_cast<int>(std::wstring(text).size()) != root.getSize(indent ? 0 : -1)) Fail("the size is wrong");
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const bool quiet = (tresk::messages::SetSink([](const CString&, const CString&, UINT) {}), true);
    (void)quiet;
    static tresk::fuzzing::ScratchFile file;
    const bool scrambled = data[0] & 1;
    const bool indent = data[0] & 2;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    const Tree fromFile(CProNodeBase::ReadFromFile(file.Write(bytes), scrambled));
    std::string clear(bytes);
    if (scrambled) tresk::textfiles::DescrambleFileContent(clear);
    CString decoded;
    tresk::textfiles::DecodeFileContent(clear, 1252, decoded);
    const Tree fromText(CProNodeBase::ReadFromString(decoded.GetString(), 0, false));
    if ((fromFile != nullptr) != (fromText != nullptr)) Fail("the file and its text read differently");
    if (!fromText) return 0;

    const std::wstring text = TextOf(*fromText, indent);
    if (TextOf(*fromFile, indent) != text) Fail("the file and its text give different trees");
    const Tree again(CProNodeBase::ReadFromString(text.c_str(), 0, false));
    if (!again) Fail("the written text does not read");
    if (TextOf(*again, indent) != text) Fail("the written text reads as another tree");
    return 0;
}
