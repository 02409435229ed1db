// Fuzz target for the tree text reader, in its string form and its file form
// (plain and scrambled). Every input must end in a tree or in one of the
// reader's four messages; the file reader that walks the bytes must agree
// with reading the decoded text, and the file writer that produces bytes
// must agree with encoding the written text. The first byte of an input
// chooses the options; the rest is the text or the file's content.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include <tresk/core/files/FilePath.h>
#include <tresk/core/files/TextFileCoding.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/treefiles/ExcRead.h>
#include <tresk/treefiles/Node.h>
#include <tresk/treefiles/TreeItems.h>

namespace {

// Reading code pages: the ANSI and OEM code pages, UTF-8 and one that is
// decoded as a whole.
constexpr unsigned kReadCodePages[4] = {0, 1, 3333, 65001};
// The separators: ASCII ones are read from the bytes, U+00A7 from the text.
constexpr wchar_t kSeparators[4] = {L':', L'|', L'<', L'\xA7'};
// Writing: ANSI and OEM, and UTF-8 with and without a mark.
struct WriteEncoding {
    bool unicode;
    unsigned codePage;
};
constexpr WriteEncoding kWriteEncodings[4] = {{false, 0}, {false, 1}, {true, 0}, {true, 3333}};

enum Option : std::uint8_t { kScrambled = 0x01, kIndent = 0x80 };

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "tree text fuzz: %s\n", what);
    std::abort();
}

bool IsReaderMessage(const wchar_t* message) {
    for (const wchar_t* known : {L"Start bracket [ not found!", L"EOF reached before end bracket ] found!",
                                 L"EOF reached before leaf complete!", L"Wrong ending node!"}) {
        if (message && std::wcscmp(message, known) == 0) return true;
    }
    return false;
}

// A tree as the text it writes, or the reader's message.
struct Outcome {
    std::wstring text;
    const wchar_t* error = nullptr;
    bool operator==(const Outcome& other) const {
        if (!error || !other.error) return !error && !other.error && text == other.text;
        return std::wcscmp(error, other.error) == 0;
    }
};

Outcome Written(const CNode& root, wchar_t separator) {
    CString text;
    root.WriteToString(text, false, true, false, 0, separator);
    return {text.Str(), nullptr};
}

Outcome ReadText(const CString& text, wchar_t separator) {
    CNode root;
    const wchar_t* in = text.GetString();
    try {
        root.ReadFromMem(in, separator);
    } catch (const CExcRead& error) {
        if (!IsReaderMessage(error.m_message)) Fail("unknown reader message");
        return {{}, error.m_message};
    }
    if (in < text.GetString() || in > text.GetString() + text.GetLength()) Fail("read past the text");
    return Written(root, separator);
}

// Files in a folder of their own, removed when the fuzzer ends.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && base[0] == '/' ? base : "/tmp") + "/tresk-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        m_folder = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    CFilePath Write(const char* name, std::string_view bytes) const {
        std::ofstream(m_folder / name, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return Path(name);
    }
    CFilePath Path(const char* name) const {
        return CFilePath(CString(tresk::files::FromFileName((m_folder / name).native()).c_str()));
    }
    std::string Read(const char* name) const {
        std::ifstream file(m_folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_folder;
};

const ScratchFolder& Folder() {
    static const ScratchFolder folder;
    return folder;
}

void FuzzString(std::string_view bytes, wchar_t separator) {
    const CString text(std::wstring_view(tresk::codepage::FromUtf8(bytes)));
    const Outcome outcome = ReadText(text, separator);
    CNode* root = reinterpret_cast<CNode*>(&root);
    const bool read = TreeItems::ReadFromString(text, root, true);
    std::unique_ptr<CNode> owned(root);
    if (read != (root != nullptr)) Fail("ReadFromString's result and root disagree");
    if (separator == L':' && !text.IsEmpty() && read != (outcome.error == nullptr)) {
        Fail("ReadFromString disagrees with the reader");
    }
}

// The file writer's bytes against the written text encoded as a whole.
void CheckWriter(const CNode& root, std::uint8_t options, wchar_t separator) {
    const WriteEncoding encoding = kWriteEncodings[(options >> 5) & 3];
    const bool scrambled = options & kScrambled;
    const bool indent = options & kIndent;
    if (!root.WriteToFile(Folder().Path("written.txt"), scrambled, indent, encoding.unicode, encoding.codePage,
                          separator)) {
        Fail("the writer failed");
    }
    CString text;
    root.WriteToString(text, false, indent, false, 0, separator);
    const unsigned codePage = encoding.unicode && encoding.codePage == 0 ? 65001 : encoding.codePage;
    auto expected = tresk::textfiles::EncodeText(text, encoding.unicode, codePage);
    if (!expected) Fail("no reference encoding");
    if (scrambled) tresk::textfiles::Scramble(*expected);
    if (Folder().Read("written.txt") != *expected) Fail("the file writer's bytes differ");
}

void FuzzFile(std::string_view bytes, std::uint8_t options, wchar_t separator) {
    const bool scrambled = options & kScrambled;
    const unsigned codePage = kReadCodePages[(options >> 3) & 3];
    const CFilePath path = Folder().Write(scrambled ? "input.datx" : "input.txt", bytes);

    std::string clear(bytes);
    if (scrambled) tresk::textfiles::DescrambleFileContent(clear);
    CString decoded;
    tresk::textfiles::DecodeFileContent(clear, codePage, decoded);
    const Outcome expected = ReadText(decoded, separator);

    Outcome outcome;
    std::unique_ptr<CNode> root;
    bool hasDoubleTab = false;
    try {
        root.reset(CNode::ReadFromFile(path, scrambled, separator, nullptr, &hasDoubleTab, codePage));
        if (!root) Fail("the file did not read");
        outcome = Written(*root, separator);
    } catch (const CExcRead& error) {
        if (!IsReaderMessage(error.m_message)) Fail("unknown reader message");
        outcome.error = error.m_message;
    }
    if (!(outcome == expected)) Fail("the byte reader disagrees with the text reader");
    if (root && hasDoubleTab != (decoded.Find(L"\t\t") >= 0)) Fail("double TAB report differs");

    if (separator == L':' && codePage == 0) {
        CNode* read = TreeItems::ReadFromFile(path, true);
        std::unique_ptr<CNode> owned(read);
        if ((read != nullptr) != (expected.error == nullptr)) Fail("TreeItems disagrees with the reader");
    }
    if (root) CheckWriter(*root, options, separator);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t options = data[0];
    const wchar_t separator = kSeparators[(options >> 1) & 3];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    FuzzString(bytes, separator);
    FuzzFile(bytes, options, separator);
    return 0;
}
