// CTreeItem: the base of the two kinds of tree item, nodes and leaves.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

class TRESK_API CTreeItem {
public:
    explicit CTreeItem(const wchar_t* name = L"");
    virtual ~CTreeItem() = default;

    // A null name leaves the name unchanged.
    void SetName(const wchar_t* name);

    // 1 for a node, 2 for a leaf.
    virtual int GetType() const = 0;
    // The number of characters WriteToMem writes for this item and everything
    // below it at `depth`, the terminator not included.
    virtual ULONG GetSizeOfBranch(int depth) const = 0;
    // Writes the item as tree text at `out`, advances `out` to the terminator
    // it leaves behind and returns the number of characters written.
    virtual ULONG WriteToMem(wchar_t*& out, int depth, wchar_t separator) const = 0;
    // Reads one item of tree text at `in` into this item and advances `in`;
    // raises CExcRead for malformed text.
    virtual ULONG ReadFromMem(const wchar_t*& in, wchar_t separator) = 0;
    // Writes the item to the debug output, indented by `depth` '|' characters.
    virtual void Dump(int depth) const = 0;

    // The clipboard (its formats "KOVENA_TREEITEM_NODE" and
    // "KOVENA_TREEITEM_LEAF" hold the item's text without indentation):
    // whether it holds a node or a leaf; places this item on it, false with
    // the clipboard as it was when that fails; a new item read from it, owned
    // by the caller, the node when it holds both, null when it holds neither.
    // Malformed text raises CExcRead.
    static bool IsClipboardAvailable();
    bool WriteToClipBoard(wchar_t separator) const;
    static CTreeItem* ReadFromClipBoard(wchar_t separator);

    // Steps over white space and returns how many characters it stepped over.
    static ULONG SkipWhitespace(const wchar_t*& in);

    CString m_strName;

protected:
    CTreeItem(const CTreeItem&) = default;
    CTreeItem& operator=(const CTreeItem&) = default;
};
