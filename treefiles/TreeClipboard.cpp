// Tree items on the clipboard: a node or a leaf in its registered format, and
// a node's text as "UPRONODE" or as the standard text.
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/ui/window/Clipboard.h>
#include <tresk/treefiles/ClipboardBlocks.h>
#include <tresk/treefiles/Leaf.h>
#include <tresk/treefiles/Node.h>
#include <tresk/treefiles/TreeItem.h>

namespace {

// Tree items become text, then a clipboard block, and come back by the reverse route. TextOf makes
// the text and Place converts and stores it, with an empty optional carrying a failure from one to
// the other. Reading picks the kind of item from the format found, then lets that item parse the
// text.
constexpr const wchar_t* kNodeFormat = L"KOVENA_TREEITEM_NODE";
constexpr const wchar_t* kLeafFormat = L"KOVENA_TREEITEM_LEAF";
constexpr const wchar_t* kProjectNodeFormat = L"UPRONODE";

// The item's text at `depth`; empty when it is too long or its memory
// cannot be had.
std::optional<std::wstring> TextOf(const CTreeItem& item, int depth, wchar_t separator) {
    try {
        if (const auto* node = dynamic_cast<const CNode*>(&item)) {
            CString text;
            // Only the sign of depth matters for a node: 0 and 3 both give text indented from
            // depth 0, and -1 gives none.
            if (!node->WriteToString(text, false, depth >= 0, false, 0, separator)) return std::nullopt;
            return text.Str();
        }
        std::wstring text(item.GetSizeOfBranch(depth), L'\0');
        // The size leaves out the terminator. For 5 characters, WriteToMem fills positions 0 to 4
        // and its NUL lands on the string's own terminator at 5.
        wchar_t* out = text.data();
        item.WriteToMem(out, depth, separator);
        text.resize(static_cast<std::size_t>(out - text.data()));
        return text;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

bool Place(const std::string& mimeType, std::optional<std::wstring> text, bool asUtf16Block) {
    // An item whose text is empty still passes; only a failed TextOf stops here.
    if (!text) return false;
    std::vector<tresk::clipboard::Block> blocks;
    try {
        std::string bytes = asUtf16Block ? tresk::treefiles::Utf16Block(*text) : tresk::codepage::ToUtf8(*text);
        blocks.push_back({mimeType, std::move(bytes)});
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Conversion is finished by now, so running out of memory there leaves the clipboard
    // untouched.
    return tresk::clipboard::SetData(nullptr, blocks);
}

}  // namespace

bool CTreeItem::IsClipboardAvailable() {
    using tresk::clipboard::HasData;
    using tresk::clipboard::RegisteredFormatType;
    // The "UPRONODE" format and plain text do not count, as ReadFromClipBoard asks for neither.
    return HasData(RegisteredFormatType(kNodeFormat)) || HasData(RegisteredFormatType(kLeafFormat));
}

bool CTreeItem::WriteToClipBoard(wchar_t separator) const {
    const wchar_t* format = GetType() == 1 ? kNodeFormat : kLeafFormat;
    return Place(tresk::clipboard::RegisteredFormatType(format), TextOf(*this, -1, separator), true);
}

CTreeItem* CTreeItem::ReadFromClipBoard(wchar_t separator) {
    std::unique_ptr<CTreeItem> item;
    std::optional<CString> text = tresk::treefiles::ClipboardTextIn({kNodeFormat});
    if (text) {
        item = std::make_unique<CNode>(L"");
    } else if ((text = tresk::treefiles::ClipboardTextIn({kLeafFormat}))) {
        item = std::make_unique<CLeaf>(L"", L"");
    } else {
        return nullptr;
    }
    const wchar_t* in = text->GetString();
    // The unique_ptr still owns the item here, so a CExcRead from malformed text frees it on the
    // way out.
    item->ReadFromMem(in, separator);
    return item.release();
}

bool CNode::ClipboardOut(bool asUnicodeText, bool indent) const {
    const auto text = TextOf(*this, indent ? 0 : -1, L':');
    // Standard text goes out as UTF-8, the registered format as a UTF-16 block.
    if (asUnicodeText) return Place(std::string(tresk::clipboard::kTextType), text, false);
    return Place(tresk::clipboard::RegisteredFormatType(kProjectNodeFormat), text, true);
}
