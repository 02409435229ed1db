// TreeTextWriter: the writer of the tree text, into wide text in memory or
// straight into the bytes of a file. Nodes are written with an explicit
// stack, so a tree of any depth never exhausts the call stack.
// Internal to the library.
#pragma once

#include <cwchar>
#include <string_view>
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

private:
    struct Frame {
        const CNode* node;
        int depth;
        POSITION nextChild;
    };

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
