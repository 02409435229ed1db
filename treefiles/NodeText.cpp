// CNode in tree text: the exact size, the writer and the reader. All three
// walk the tree with an explicit stack, so a tree of any depth is measured,
// written and read without exhausting the call stack.
#include <tresk/treefiles/Node.h>

#include <vector>

#include <tresk/treefiles/TreeTextReader.h>
#include <tresk/treefiles/TreeTextWriter.h>

namespace {

int TabsOf(int depth) { return depth > 0 ? depth : 0; }

}  // namespace

ULONG CNode::GetSizeOfBranch(int depth) const {
    ULONG size = 0;
    std::vector<std::pair<const CNode*, int>> pending{{this, depth}};
    while (!pending.empty()) {
        auto [node, level] = pending.back();
        pending.pop_back();
        node->m_posChild = nullptr;
        node->m_posLeaf = nullptr;
        const ULONG tabs = static_cast<ULONG>(TabsOf(level));
        const ULONG nameLength = static_cast<ULONG>(node->m_strName.GetLength());
        if (node->m_bSimpleXML && node->m_children.IsEmpty() && node->m_leaves.GetCount() == 1) {
            size += 2 * nameLength + static_cast<ULONG>(node->m_leaves.GetHead()->m_strValue.GetLength()) + tabs + 7;
            continue;
        }
        size += 2 * (nameLength + tabs) + (node->m_bSimpleXML ? 9 : 13);
        const int below = TreeTextWriter<WideTextOutput>::DepthBelow(level);
        for (POSITION position = node->m_leaves.GetHeadPosition(); position;) {
            size += node->m_leaves.GetNext(position)->GetSizeOfBranch(below);
        }
        for (POSITION position = node->m_children.GetHeadPosition(); position;) {
            pending.emplace_back(node->m_children.GetNext(position), below);
        }
    }
    return size;
}

ULONG CNode::WriteToMem(wchar_t*& out, int depth, wchar_t separator) const {
    wchar_t* const start = out;
    WideTextOutput output(out);
    TreeTextWriter<WideTextOutput>(output, separator).WriteNode(*this, depth);
    *out = L'\0';
    return static_cast<ULONG>(out - start);
}

ULONG CNode::ReadFromMem(const wchar_t*& in, wchar_t separator) {
    const WideTextUnits units;
    return TreeTextReader<WideTextUnits>(units).ReadNode(*this, in, separator);
}

bool CNode::WriteToString(CString& out, bool, bool indent, bool, unsigned int, wchar_t separator) const {
    const int depth = indent ? 0 : -1;
    const ULONG size = GetSizeOfBranch(depth);
    // The buffer's own terminator takes the NUL that WriteToMem leaves.
    wchar_t* buffer = out.GetBufferSetLength(static_cast<int>(size));
    WriteToMem(buffer, depth, separator);
    out.ReleaseBuffer(static_cast<int>(size));
    return true;
}
