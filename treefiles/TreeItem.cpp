// CTreeItem: name handling and the white-space skip of the tree text readers.
#include <tresk/treefiles/TreeItem.h>

#include <tresk/platform/base/Characters.h>

CTreeItem::CTreeItem(const wchar_t* name) : m_strName(name) {}

void CTreeItem::SetName(const wchar_t* name) {
    if (name) m_strName = name;
}

ULONG CTreeItem::SkipWhitespace(const wchar_t*& in) {
    const wchar_t* start = in;
    for (;;) {
        const wchar_t c = *in;
        // Tree text is mostly ASCII; the table lookup is only for the rest.
        if (c == L' ' || (c >= L'\t' && c <= L'\r')) {
            ++in;
        } else if (c >= 0x80 && tresk::text::IsSpace(c)) {
            ++in;
        } else {
            break;
        }
    }
    return static_cast<ULONG>(in - start);
}
