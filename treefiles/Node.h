// CNode: a named tree item that owns an ordered list of child nodes and an
// ordered list of leaves, with an iteration cursor for each list.
#pragma once

#include <string_view>
#include <vector>

#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Position.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedArrays.h>
#include <tresk/platform/base/TypedLists.h>
#include <tresk/platform/base/Types.h>
#include <tresk/treefiles/Leaf.h>
#include <tresk/treefiles/TreeItem.h>

class CFilePath;

class TRESK_API CNode : public CTreeItem {
public:
    explicit CNode(const wchar_t* name = L"");
    CNode(const CNode&) = delete;
    // Deep copy of name, children and leaves. Copied children take this
    // node's simple-XML flag; deeper copies have it cleared.
    CNode& operator=(const CNode& source);
    // Deletes every child and leaf; deep trees are taken apart without recursion.
    ~CNode() override;

    int GetType() const override { return 1; }
    ULONG GetSizeOfBranch(int depth) const override;
    ULONG WriteToMem(wchar_t*& out, int depth, wchar_t separator) const override;
    ULONG ReadFromMem(const wchar_t*& in, wchar_t separator) override;
    void Dump(int depth) const override;
    // Does nothing.
    void OutputDebugStringW() const {}

    // Making and changing. Added items become owned by this node.
    CNode* AddChild(CNode* child);
    CNode* AddChild(const wchar_t* name);
    // The first child with exactly this name, else a new one.
    CNode* AddChildUnique(const wchar_t* name);
    // Behind `after`; at the head when `after` is null or not a child.
    CNode* InsertChild(CNode* child, CNode* after);
    CNode* InsertChild(const wchar_t* name, CNode* after);
    CLeaf* AddLeaf(CLeaf* leaf);
    CLeaf* AddLeaf(const wchar_t* name, const wchar_t* value, bool raw);
    CLeaf* AddLeaf(const wchar_t* name, int value, bool raw);
    // "%f" without trailing zeros and point: 2.0 gives "2", 1.5 gives "1.5".
    CLeaf* AddLeaf(const wchar_t* name, double value, bool raw);
    CLeaf* InsertLeaf(CLeaf* leaf, CLeaf* after);
    CLeaf* InsertLeaf(const wchar_t* name, const wchar_t* value, CLeaf* after, bool raw);
    // `keep` removes the items without deleting them.
    void DeleteAllChildren(bool keep);
    void DeleteAllLeaves(bool keep);
    bool DeleteChild(CNode* child, bool keep);
    bool DeleteLeaf(CLeaf* leaf, bool keep);
    // Swaps two items (CInvalidArgException when either is not in the list);
    // with only `b` it moves to the head, with only `a` to the end.
    void ExchangeChildren(CNode* a, CNode* b);
    void ExchangeLeaves(CLeaf* a, CLeaf* b);
    void setSimpleXML(bool simpleXML);

    // Counting and walking.
    unsigned int NrOfChildren() const;
    unsigned int NrOfLeaves() const;
    CNode* GetChild(unsigned int index);
    const CNode* GetChild(unsigned int index) const;
    CLeaf* GetLeaf(unsigned int index);
    const CLeaf* GetLeaf(unsigned int index) const;
    // Iteration with the node's cursors.
    CNode* GetFirstChild();
    const CNode* GetFirstChild() const;
    CNode* GetNextChild();
    const CNode* GetNextChild() const;
    CNode* GetLastChild();
    const CNode* GetLastChild() const;
    CLeaf* GetFirstLeaf();
    const CLeaf* GetFirstLeaf() const;
    CLeaf* GetNextLeaf();
    const CLeaf* GetNextLeaf() const;
    CLeaf* GetLastLeaf();
    const CLeaf* GetLastLeaf() const;
    // Head or tail position; the cursor is set to it.
    POSITION GetFirstChildPos() const;
    POSITION GetFirstLeafPos() const;
    POSITION GetLastChildPos() const;
    POSITION GetLastLeafPos() const;
    // Set the cursor to `position`, return the item there and move `position`
    // on. The child forms give null for a null position, the leaf forms raise
    // CInvalidArgException.
    CNode* GetNextChild(POSITION& position);
    const CNode* GetNextChild(POSITION& position) const;
    CNode* GetPrevChild(POSITION& position);
    const CNode* GetPrevChild(POSITION& position) const;
    CLeaf* GetNextLeaf(POSITION& position);
    const CLeaf* GetNextLeaf(POSITION& position) const;
    CLeaf* GetPrevLeaf(POSITION& position);
    const CLeaf* GetPrevLeaf(POSITION& position) const;
    POSITION GetChildPos(const CNode* child) const;
    // The position behind or before the child; the cursor is set to the child.
    POSITION GetChildPosNextTo(const CNode* child) const;
    POSITION GetChildPosPrevTo(const CNode* child) const;
    std::vector<const CNode*> GetChildren() const;
    std::vector<const CLeaf*> GetLeaves() const;
    std::vector<const CNode*> GetChildrenByName(const wchar_t* name) const;
    std::vector<const CLeaf*> GetLeavesByName(const wchar_t* name) const;
    // Whether `item` is a child of `parent` or, with `recursive`, below it.
    static bool IsChildOf(CNode* parent, CNode* item, bool recursive);

    // Search. The item after `start` (from the head when null); null when
    // there is none or `start` is not in the list.
    CNode* FindChild(const wchar_t* name, const CNode* start, bool ignoreCase);
    const CNode* FindChild(const wchar_t* name, const CNode* start, bool ignoreCase) const;
    CLeaf* FindLeaf(const wchar_t* name, const CLeaf* start, bool ignoreCase);
    const CLeaf* FindLeaf(const wchar_t* name, const CLeaf* start, bool ignoreCase) const;
    // The first child after `start` named `childName` (any name when null)
    // whose leaf `leafName` has `value` as its field 1.
    CNode* FindChildByAttributeValue(const wchar_t* childName, const wchar_t* leafName, const wchar_t* value,
                                     CNode* start);
    // Walks a path of child names each followed by a backslash ("A\B\").
    CNode* GetChild(const wchar_t* path, bool create, bool ignoreCase);
    const CNode* GetChild(const wchar_t* path, bool ignoreCase) const;
    CLeaf* GetLeaf(const wchar_t* name, bool create, bool ignoreCase);

    // Leaf values of this node (null or empty path) or of the child the path
    // reaches; the default when the node, the leaf or the field is missing.
    CString GetStrLeafValue(const wchar_t* childPath, const wchar_t* leafName, int index, wchar_t separator,
                            const wchar_t* defaultValue) const;
    int GetIntLeafValue(const wchar_t* childPath, const wchar_t* leafName, int index, wchar_t separator,
                        int defaultValue) const;
    double GetDblLeafValue(const wchar_t* childPath, const wchar_t* leafName, int index, wchar_t separator,
                           double defaultValue) const;
    const wchar_t* GetStrLeafValuePtr(const wchar_t* childPath, const wchar_t* leafName, int index,
                                      wchar_t separator, const wchar_t* defaultValue) const;
    // Field 1 of the named leaf, read with ':'.
    CString GetStrValue(const wchar_t* leafName, const wchar_t* defaultValue) const;
    int GetIntValue(const wchar_t* leafName, int defaultValue) const;
    double GetDblValue(const wchar_t* leafName, double defaultValue) const;
    // Every field of the named leaf; false when there is no such leaf.
    bool GetStrValueArray(CStringArray& values, const wchar_t* leafName, wchar_t separator) const;
    bool GetIntValueArray(CArray<int, int>& values, const wchar_t* leafName, wchar_t separator) const;
    bool GetDblValueArray(CArray<double, double>& values, const wchar_t* leafName, wchar_t separator) const;
    // Create the path and the leaf when missing, then set the field; false
    // when the path reaches no node.
    bool SetStrLeafValue(const wchar_t* childPath, const wchar_t* leafName, int index, const wchar_t* text,
                         wchar_t separator);
    bool SetIntLeafValue(const wchar_t* childPath, const wchar_t* leafName, int index, int value,
                         const wchar_t* format, wchar_t separator);
    bool SetDblLeafValue(const wchar_t* childPath, const wchar_t* leafName, int index, double value,
                         const wchar_t* format, wchar_t separator);

    // Tree text. `indent` writes at depth 0, else without TABs; the first
    // flag, `unicode` and `codePage` are not used. False, with `out`
    // unchanged, when the text would be too long for a CString or its memory
    // cannot be had.
    bool WriteToString(CString& out, bool unused, bool indent, bool unicode, unsigned int codePage,
                       wchar_t separator) const;
    // Writes WriteToString's text as a file in the code page (UTF-8 with a
    // byte-order mark for `unicode` with code page 0), scrambled when asked.
    bool WriteToFile(const wchar_t* path, bool scrambled, bool indent, bool unicode, unsigned int codePage,
                     wchar_t separator) const;
    // Places the node's text with ':' on the clipboard, at depth 0 (`indent`)
    // or without TABs, as "UPRONODE" or as the standard text; false, with the
    // clipboard as it was, when that fails.
    bool ClipboardOut(bool asUnicodeText, bool indent) const;
    // Reads a tree file into a new root that the caller owns; null when the
    // file cannot be read or its code page has no converter. Raises CExcRead
    // for malformed text.
    static CNode* ReadFromFile(const CFilePath& path, bool scrambled, wchar_t separator, bool* isUnicode,
                               bool* hasDoubleTab, unsigned int codePage);
    static CNode* ReadFromFile(const CFilePath& path, bool scrambled, wchar_t separator, bool* isUnicode,
                               unsigned int codePage);

private:
    template <typename Units>
    friend class TreeTextReader;
    template <typename Output>
    friend class TreeTextWriter;

    using ChildList = CTypedPtrList<CPtrList, CNode*>;
    using LeafList = CTypedPtrList<CPtrList, CLeaf*>;

    POSITION FindChildPosition(std::wstring_view name, POSITION from, bool ignoreCase) const;
    POSITION FindLeafPosition(std::wstring_view name, POSITION from, bool ignoreCase) const;
    // The position after `start`, the head for null; null when `start` is
    // not in the list.
    POSITION ChildPositionAfter(const CNode* start) const;
    POSITION LeafPositionAfter(const CLeaf* start) const;
    const CNode* NodeOfPath(const wchar_t* childPath) const;
    const CLeaf* LeafOfPath(const wchar_t* childPath, const wchar_t* leafName) const;
    // Deletes the nodes and everything below them, without recursion.
    static void DeleteSubtrees(std::vector<CNode*> nodes);

    ChildList m_children;
    LeafList m_leaves;
    mutable POSITION m_posChild = nullptr;
    mutable POSITION m_posLeaf = nullptr;
    bool m_bSimpleXML = false;
};
