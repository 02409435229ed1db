// The project tree's files and clipboard data.
#include <tresk/treefiles/project/ProNodeBase.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tresk/core/files/TextFileCoding.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/ui/window/Clipboard.h>
#include <tresk/treefiles/ClipboardBlocks.h>

namespace {

// Moves whole trees between memory, files and the clipboard by way of their text form. On the way
// out, TextOf gets the text from WriteToString, and the bytes or blocks are complete before the
// file or clipboard is touched. On the way in, the data is decoded to a CString and ReadText hands
// it to the tree's reader. Failures are reported as false or null; running out of memory while the
// output is built counts as one.
constexpr const wchar_t* kNodeFormat = L"PRONODE";
constexpr const wchar_t* kTreeNodeFormat = L"UPRONODE";
constexpr const char kUtf8Mark[] = "\xEF\xBB\xBF";

std::optional<std::wstring> TextOf(const CProNodeBase& node, bool indent) {
    wchar_t* text = nullptr;
    if (!node.WriteToString(text, false, indent)) return std::nullopt;
    // Takes over the new[] array at once, so it is freed even when the copy below throws. The
    // empty optional tells failure from an empty text.
    const std::unique_ptr<wchar_t[]> owned(text);
    try {
        return std::wstring(owned.get());
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

CProNodeBase* ReadText(const CString& text) {
    // A zero character inside the text ends it.
    return CProNodeBase::ReadFromString(text.GetString(), 0, false);
}

}  // namespace

bool CProNodeBase::WriteToFile(const CString& path, bool scrambled, bool indent) const {
    const std::optional<std::wstring> text = TextOf(*this, indent);
    if (!text) return false;
    std::string bytes;
    try {
        bytes = kUtf8Mark + tresk::codepage::ToUtf8(*text);
        bytes.push_back('\0');
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Scrambling comes last, so it covers the mark and the zero byte too. The file must be read
    // back with the same flag.
    if (scrambled) tresk::textfiles::Scramble(bytes);
    return tresk::files::WriteFileReplacing(path.View(), bytes);
}

CProNodeBase* CProNodeBase::ReadFromFile(const CString& path, bool scrambled) {
    std::optional<std::string> bytes = tresk::files::ReadWholeFile(path.View(), INT_MAX);
    if (!bytes) return nullptr;
    // Must come before decoding, which needs the plain bytes to recognize a byte-order mark.
    if (scrambled) tresk::textfiles::DescrambleFileContent(*bytes);
    CString text;
    if (!tresk::textfiles::DecodeFileContent(*bytes, tresk::codepage::kWestern, text)) return nullptr;
    return ReadText(text);
}

bool CProNodeBase::ClipboardOut(bool asText, bool indent) const {
    const std::optional<std::wstring> text = TextOf(*this, indent);
    if (!text) return false;
    // Holds one block in either case: UTF-8 for the standard text, UTF-16 for the registered
    // format.
    std::vector<tresk::clipboard::Block> blocks;
    try {
        if (asText) {
            blocks.push_back({std::string(tresk::clipboard::kTextType), tresk::codepage::ToUtf8(*text)});
        } else {
            blocks.push_back(
                {tresk::clipboard::RegisteredFormatType(kNodeFormat), tresk::treefiles::Utf16Block(*text)});
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return tresk::clipboard::SetData(nullptr, blocks);
}

CProNodeBase* CProNodeBase::ClipboardIn(bool) {
    const std::optional<CString> text = tresk::treefiles::ClipboardTextIn({kNodeFormat, kTreeNodeFormat, nullptr});
    if (!text) return nullptr;
    return ReadText(*text);
}
