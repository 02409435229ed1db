// The project tree's text form: its exact size, the writer and the reader.
// All three walk the tree with an explicit stack, so no depth exhausts the
// call stack. The reader never reads past the text's terminating NUL.
#include <tresk/treefiles/project/ProNodeBase.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cwchar>
#include <new>
#include <string_view>
#include <vector>

#include <tresk/platform/system/MessageSink.h>
#include <tresk/treefiles/project/FieldSeparator.h>

// Each node becomes a "[name]" line, one line per attribute, its children and an "[ENDE_name]"
// line. Size and Write run the same Walk with different callbacks, so a change to what Write puts
// out needs the same change in the counts of Size. WriteToString measures first, then allocates
// and fills the buffer at the same depth. ProNodeReader goes the other way and builds straight
// into the node it is given. Writer and reader both ask FieldSeparator(), so the same separator
// must be in force for both.
class ProNodeText {
public:
    // Calls open(node, depth) for each node before its attributes and
    // children, attr(attr, depth) for each attribute and close(node, depth)
    // after its children.
    template <typename Open, typename Attr, typename Close>
    static void Walk(const CProNodeBase& root, int depth, Open open, Attr attr, Close close) {
        struct Frame {
            const CProNodeBase* node;
            int depth;
            // The next child to enter; null once all children are done, which is the signal to
            // close the node.
            POSITION next;
        };
        std::vector<Frame> stack;
        auto enter = [&](const CProNodeBase& node, int at) {
            open(node, at);
            for (POSITION position = node.m_attrs.GetHeadPosition(); position;) {
                attr(*node.m_attrs.GetNext(position), at);
            }
            // The attributes are already reported here, so the frame only has to remember where to
            // go on among the children.
            stack.push_back({&node, at, node.m_children.GetHeadPosition()});
        };
        enter(root, depth);
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next) {
                // GetNext moves the position in the frame itself, so the loop finds the following
                // sibling when it comes back to this node.
                const CProNodeBase* child = top.node->m_children.GetNext(top.next);
                // enter may reallocate the stack and leave `top` dangling, so `top` must not be
                // used after this call. A negative depth means no indentation and is handed down
                // as -1; adding 1 to it would start indenting at the grandchildren.
                enter(*child, top.depth >= 0 ? top.depth + 1 : -1);
            } else {
                close(*top.node, top.depth);
                stack.pop_back();
            }
        }
    }

    // Counts characters without the terminating NUL. At depth 0 a node "A" with the attribute "x"
    // = "1" takes 15 for the node and 6 for the attribute, 21 in all.
    static std::uint64_t Size(const CProNodeBase& root, int depth) {
        std::uint64_t size = 0;
        auto tabs = [](int at) { return static_cast<std::uint64_t>(std::max(at, 0)); };
        Walk(
            root, depth,
            [&](const CProNodeBase& node, int at) {
                // The 13 is the fixed part of both tag lines: "[", "]" and the line break make 4,
                // "[ENDE_", "]" and the line break make 9. Name and tabs count twice because both
                // lines carry them.
                size += 2 * static_cast<std::uint64_t>(node.m_strName.GetLength()) + 13 + (at >= 0 ? 2 * tabs(at) : 0);
            },
            [&](const CProAttBase& attr, int at) {
                // The 3 stands for the separator, CR and LF. Attributes are indented one tab
                // deeper than their node.
                size += static_cast<std::uint64_t>(attr.m_strName.GetLength()) + attr.m_strValue.GetLength() + 3 +
                        (at >= 0 ? tabs(at) + 1 : 0);
            },
            [](const CProNodeBase&, int) {});
        return size;
    }

    // The buffer must hold Size(root, depth) + 1 characters, as nothing is checked here. The
    // result points at the NUL, so a caller can go on writing there.
    static wchar_t* Write(const CProNodeBase& root, wchar_t* out, int depth) {
        auto put = [&out](std::wstring_view text) { out = std::copy(text.begin(), text.end(), out); };
        auto indent = [&out](int count) { out = std::fill_n(out, std::max(count, 0), L'\t'); };
        const wchar_t separator = tresk::projecttree::FieldSeparator();
        Walk(
            root, depth,
            [&](const CProNodeBase& node, int at) {
                indent(at);
                put(L"[");
                put(node.m_strName.View());
                put(L"]\r\n");
            },
            [&](const CProAttBase& attr, int at) {
                if (at >= 0) indent(at + 1);
                put(attr.m_strName.View());
                *out++ = separator;
                put(attr.m_strValue.View());
                put(L"\r\n");
            },
            [&](const CProNodeBase& node, int at) {
                indent(at);
                put(L"[ENDE_");
                put(node.m_strName.View());
                put(L"]\r\n");
            });
        *out = L'\0';
        return out;
    }
};

namespace {

bool IsLineBreak(wchar_t c) { return c == L'\r' || c == L'\n'; }

// One read of a node's text with its line counter.
class ProNodeReader {
public:
    ProNodeReader(const wchar_t* text, int line) : m_at(text), m_line(line) {}

    // Returns the position right behind the root's end tag, or null when a tag has no closing
    // bracket or the text ends too early. Nodes read before a failure stay in `root`.
    const wchar_t* Read(CProNodeBase& root) {
        while (*m_at && *m_at != L'[') Step();
        if (!*m_at) return Fail(L"No Beginning Node found");
        if (!ReadName(root)) return nullptr;
        std::vector<CProNodeBase*> open{&root};
        while (!open.empty()) {
            while (*m_at && static_cast<unsigned>(*m_at) < 0x20) Step();
            if (!*m_at) return Fail(L"Unexpected EOF");
            CProNodeBase& node = *open.back();
            if (*m_at != L'[') {
                // Tells the three kinds of line apart by their start. The end tag has to be tested
                // before the child, since both begin with '['.
                ReadAttribute(node);
            } else if (std::wcsncmp(m_at, L"[ENDE_", 6) == 0) {
                ReadEndTag(node);
                // The node is closed even when the end tag carried another name, so a wrong tag
                // costs a message but does not stop the reading.
                open.pop_back();
            } else {
                // The child is linked to its parent before its name is read, so it is already part
                // of the tree if ReadName fails.
                CProNodeBase* child = node.AddChild(new CProNodeBase());
                if (!ReadName(*child)) return nullptr;
                open.push_back(child);
            }
        }
        return m_at;
    }

private:
    // Steps over one character; a line break counts one line, together with
    // a second line-break character right behind it.
    void Step() {
        if (IsLineBreak(*m_at)) {
            ++m_line;
            // Takes CR LF as one break; the second character is stepped over here and the first
            // below.
            if (IsLineBreak(m_at[1])) ++m_at;
        }
        ++m_at;
    }

    // Returns null so that Read can report and leave in one statement; ReadEndTag ignores the
    // result and carries on.
    const wchar_t* Fail(const wchar_t* error) {
        CString text;
        text.Format(L"Line: %d\nError: %s", m_line, error);
        tresk::messages::ShowBox(text, MB_OK | MB_ICONERROR);
        return nullptr;
    }

    // The name of "[name]" at the '[': up to the ']', blanks included.
    bool ReadName(CProNodeBase& node) {
        const wchar_t* end = m_at + 1;
        while (*end != L']' && static_cast<unsigned>(*end) >= 0x20) ++end;
        if (*end != L']') {
            Fail(L"Node without Ending-bracket found");
            return false;
        }
        node.SetName(CString(std::wstring(m_at + 1, end).c_str()));
        m_at = end + 1;
        return true;
    }

    void ReadAttribute(CProNodeBase& node) {
        const wchar_t separator = tresk::projecttree::FieldSeparator();
        const wchar_t* end = m_at;
        while (*end && !IsLineBreak(*end)) ++end;
        // The first separator splits the line and later ones belong to the value: with '|',
        // "a|b|c" gives the name "a" and the value "b|c".
        const wchar_t* split = std::find(m_at, end, separator);
        if (split == end) {
            node.AddAttr(CString(), CString());
        } else {
            node.AddAttr(CString(std::wstring(m_at, split).c_str()), CString(std::wstring(split + 1, end).c_str()));
        }
        // Stays on the line break instead of passing it, so that Step counts the line.
        m_at = end;
    }

    // Steps over the end tag; a tag of another name shows the message and
    // is stepped over up to its ']' or its line's end.
    void ReadEndTag(const CProNodeBase& node) {
        const CString expected = CString(L"[ENDE_") + node.GetName() + L"]";
        // The closing bracket is part of the comparison, so "[ENDE_AB]" does not close a node "A".
        if (std::wcsncmp(m_at, expected.GetString(), static_cast<std::size_t>(expected.GetLength())) == 0) {
            m_at += expected.GetLength();
            return;
        }
        Fail(L"Wrong Ending-Node found.");
        while (*m_at && *m_at != L']' && !IsLineBreak(*m_at)) ++m_at;
        if (*m_at == L']') ++m_at;
    }

    const wchar_t* m_at;
    int m_line;
};

}  // namespace

int CProNodeBase::getSize(int depth) const {
    // Capped at INT_MAX, so a tree too large for an int gives that value instead of a wrapped one.
    return static_cast<int>(std::min<std::uint64_t>(ProNodeText::Size(*this, depth), INT_MAX));
}

wchar_t* CProNodeBase::WriteToMem(wchar_t* out, int depth) const { return ProNodeText::Write(*this, out, depth); }

bool CProNodeBase::WriteToString(wchar_t*& out, bool, bool indent) const {
    const int depth = indent ? 0 : -1;
    const std::uint64_t size = ProNodeText::Size(*this, depth);
    // Rejecting INT_MAX itself keeps the size with its NUL within an int.
    if (size >= INT_MAX) return false;
    wchar_t* text = new (std::nothrow) wchar_t[size + 1];
    if (!text) return false;
    WriteToMem(text, depth);
    // Set only on success, so `out` keeps its old value on failure. The caller gets an array from
    // new[] and has to release it with delete[].
    out = text;
    return true;
}

const wchar_t* CProNodeBase::ReadFromMem(const wchar_t* text, int line) {
    if (!text) return nullptr;
    return ProNodeReader(text, line).Read(*this);
}

// The caller owns the returned root. Text behind the root's end tag is ignored, because the
// position ReadFromMem returns serves only as a success flag.
CProNodeBase* CProNodeBase::ReadFromString(const wchar_t* text, int, bool) {
    auto* root = new CProNodeBase();
    if (!root->ReadFromMem(text, 0)) {
        delete root;
        return nullptr;
    }
    return root;
}
