// TreeTextWriter: the writer of the tree text, into wide text in memory or
// straight into the bytes of a file, and the exact length of what it writes.
// Nodes are walked with an explicit stack, so a tree of any depth never
// exhausts the call stack.
// Internal to the library.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string_view>
#include <utility>
#include <vector>

#include <tresk/platform/base/Position.h>
#include <tresk/treefiles/Leaf.h>
#include <tresk/treefiles/Node.h>

// Wide text into a buffer the caller sized with GetSizeOfBranch.
class WideTextOutput {
public:
    explicit WideTextOutput(wchar_t*& out) : m_out(out) {}

    void Put(wchar_t c) { *m_out++ = c; }
    void Put(std::wstring_view text) {
        std::wmemcpy(m_out, text.data(), text.size());
        m_out += text.size();
    }
    void Tabs(int count) {
        for (; count > 0; --count) *m_out++ = L'\t';
    }

private:
    wchar_t*& m_out;
};

// A text length in the interface's 32-bit size. A longer text gives the
// largest size whose buffer, one more for the NUL, still counts right; no
// such buffer can be had.
inline ULONG ToBranchSize(std::uint64_t length) {
    return static_cast<ULONG>(std::min<std::uint64_t>(length, 0xFFFFFFFE));
}

// Output supplies Put (a character the format uses, or a name or value) and
// Tabs.
template <typename Output>
class TreeTextWriter {
public:
    TreeTextWriter(Output& output, wchar_t separator) : m_output(output), m_separator(separator) {}

    void WriteNode(const CNode& root, int depth) {
        m_open.clear();
        WriteStart(root, depth);
        while (!m_open.empty()) {
            Frame& frame = m_open.back();
            if (frame.nextChild) {
                const CNode* child = frame.node->m_children.GetNext(frame.nextChild);
                WriteStart(*child, DepthBelow(frame.depth));
                continue;
            }
            m_output.Tabs(frame.depth);
            const CNode& node = *frame.node;
            m_output.Put(node.m_bSimpleXML ? std::wstring_view(L"</") : std::wstring_view(L"[ENDE_"));
            m_output.Put(node.m_strName.View());
            m_output.Put(node.m_bSimpleXML ? L'>' : L']');
            PutLineEnd();
            m_open.pop_back();
        }
    }

    void WriteLeaf(const CLeaf& leaf, int depth) {
        m_output.Tabs(depth);
        m_output.Put(leaf.m_strName.View());
        m_output.Put(m_separator);
        m_output.Put(leaf.m_strValue.View());
        PutLineEnd();
    }

    // A negative depth stays negative: no level below it has TABs either.
    static int DepthBelow(int depth) { return depth < 0 ? depth : depth + 1; }

    // The exact number of characters WriteNode writes for `root` at `depth`,
    // counted in 64 bits, since the indentation of a deep tree grows with
    // the square of its depth; the count stops at the largest value rather
    // than wrap. Leaves both cursors of every node it measured null.
    static std::uint64_t TextLength(const CNode& root, int depth) {
        std::uint64_t length = 0;
        std::vector<std::pair<const CNode*, int>> pending{{&root, depth}};
        while (!pending.empty()) {
            const auto [node, level] = pending.back();
            pending.pop_back();
            node->m_posChild = nullptr;
            node->m_posLeaf = nullptr;
            const std::uint64_t tabs = Tabs(level);
            const std::uint64_t name = Length(node->m_strName);
            if (node->m_bSimpleXML && node->m_children.IsEmpty() && node->m_leaves.GetCount() == 1) {
                Add(length, 2 * name + Length(node->m_leaves.GetHead()->m_strValue) + tabs + 7);
                continue;
            }
            Add(length, 2 * (name + tabs) + (node->m_bSimpleXML ? 9 : 13));
            const int below = DepthBelow(level);
            for (POSITION position = node->m_leaves.GetHeadPosition(); position;) {
                Add(length, LeafLength(*node->m_leaves.GetNext(position), below));
            }
            for (POSITION position = node->m_children.GetHeadPosition(); position;) {
                pending.emplace_back(node->m_children.GetNext(position), below);
            }
        }
        return length;
    }

    // The number of characters WriteLeaf writes.
    static std::uint64_t LeafLength(const CLeaf& leaf, int depth) {
        return Tabs(depth) + Length(leaf.m_strName) + Length(leaf.m_strValue) + 3;
    }

private:
    struct Frame {
        const CNode* node;
        int depth;
        POSITION nextChild;
    };

    static std::uint64_t Tabs(int depth) { return static_cast<std::uint64_t>(std::max(depth, 0)); }
    static std::uint64_t Length(const CString& text) { return static_cast<std::uint64_t>(text.GetLength()); }
    static void Add(std::uint64_t& total, std::uint64_t amount) {
        if (__builtin_add_overflow(total, amount, &total)) total = UINT64_MAX;
    }

    void PutLineEnd() {
        m_output.Put(L'\r');
        m_output.Put(L'\n');
    }

    // Writes the start of a node and its leaves; a simple-XML node with one
    // leaf and no children is complete in its one line.
    void WriteStart(const CNode& node, int depth) {
        m_output.Tabs(depth);
        if (node.m_bSimpleXML && node.m_children.IsEmpty() && node.m_leaves.GetCount() == 1) {
            m_output.Put(L'<');
            m_output.Put(node.m_strName.View());
            m_output.Put(L'>');
            m_output.Put(node.m_leaves.GetHead()->m_strValue.View());
            m_output.Put(L"</");
            m_output.Put(node.m_strName.View());
            m_output.Put(L'>');
            PutLineEnd();
            // The one leaf has been walked past.
            node.m_posLeaf = nullptr;
            return;
        }
        m_output.Put(node.m_bSimpleXML ? L'<' : L'[');
        m_output.Put(node.m_strName.View());
        m_output.Put(node.m_bSimpleXML ? L'>' : L']');
        PutLineEnd();
        const int below = DepthBelow(depth);
        for (POSITION position = node.m_leaves.GetHeadPosition(); position;) {
            WriteLeaf(*node.m_leaves.GetNext(position), below);
        }
        m_open.push_back({&node, depth, node.m_children.GetHeadPosition()});
    }

    Output& m_output;
    wchar_t m_separator;
    std::vector<Frame> m_open;
};
