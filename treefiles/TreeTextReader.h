// TreeTextReader: the reader of the tree text, over wide text in memory or
// over the bytes of a file in an ASCII-compatible encoding. Every character
// the format itself uses is ASCII, so both forms find the same structure;
// only names and values are decoded. Nodes are read with an explicit stack,
// so nesting of any depth never exhausts the call stack.
// Internal to the library.
#pragma once

#include <cwchar>
#include <memory>
#include <string_view>
#include <vector>

#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/treefiles/ExcRead.h>
#include <tresk/treefiles/Leaf.h>
#include <tresk/treefiles/Node.h>
#include <tresk/treefiles/TreeItem.h>

// Wide text: characters are read as they are.
struct WideTextUnits {
    using Unit = wchar_t;

    static ULONG SkipWhitespace(const wchar_t*& in) { return CTreeItem::SkipWhitespace(in); }
    static void Assign(CString& out, const wchar_t* begin, const wchar_t* end) {
        out.SetString(begin, static_cast<int>(end - begin));
    }
    static bool Equals(const CString& text, const wchar_t* begin, const wchar_t* end) {
        return text.View() == std::wstring_view(begin, static_cast<std::size_t>(end - begin));
    }
    static const wchar_t* FindLineFeed(const wchar_t* p) {
        const wchar_t* lineFeed = std::wcschr(p, L'\n');
        return lineFeed ? lineFeed : p + std::wcslen(p);
    }
};

// Units supplies Unit (the character type of the text), SkipWhitespace,
// Assign (the decoded text of a range), Equals (a text against the decoded
// range) and FindLineFeed (the first LF at or after a point, else the end).
// The text ends at its first NUL.
template <typename Units>
class TreeTextReader {
public:
    using Unit = typename Units::Unit;

    explicit TreeTextReader(const Units& units) : m_units(units) {}

    // Reads one node into `root`: its name, leaves and children are added.
    ULONG ReadNode(CNode& root, const Unit*& in, wchar_t separator) {
        m_open.clear();
        try {
            ReadStartTag(root, in);
            for (;;) {
                Frame& frame = m_open.back();
                frame.count += m_units.SkipWhitespace(in);
                CNode& node = *frame.node;
                if (Code(*in) != frame.opening) {
                    // Inside a node opened with '<' a line is a value without
                    // a name. A bracket node read with '<' as separator
                    // reads names, so that a '<' ahead cannot stall it.
                    const wchar_t leafSeparator = node.m_bSimpleXML ? frame.opening : separator;
                    auto leaf = std::make_unique<CLeaf>();
                    frame.count += ReadLeaf(*leaf, in, leafSeparator, node.m_bSimpleXML && leafSeparator == L'<');
                    node.m_leaves.AddTail(leaf.release());
                    continue;
                }
                if (node.m_bSimpleXML && StartsWith(in, "</")) {
                    in += 2;
                    ReadEndTag(frame, in);
                } else if (StartsWith(in, "[ENDE_")) {
                    in += 6;
                    ReadEndTag(frame, in);
                } else if (StartsWith(in, "[/]")) {
                    in = AfterLineEnd(in + 3);
                } else {
                    // The child is linked at once so that it is owned while
                    // it is read; it takes its parent's flag when complete,
                    // as AddChild would give it.
                    CNode* child = new CNode;
                    node.m_children.AddTail(child);
                    ReadStartTag(*child, in);
                    continue;
                }
                const ULONG count = frame.count + 5;
                m_open.pop_back();
                if (m_open.empty()) return count;
                m_open.back().count += count;
                node.m_bSimpleXML = m_open.back().node->m_bSimpleXML;
            }
        } catch (const CExcRead&) {
            // The child being read when the text turned out malformed goes,
            // with everything below it.
            if (m_open.size() > 1) delete root.m_children.RemoveTail();
            throw;
        }
    }

    // Reads one leaf line into `leaf`; with `valueOnly` the text up to the
    // separator is the value and the separator is left to the node.
    ULONG ReadLeaf(CLeaf& leaf, const Unit*& in, wchar_t separator, bool valueOnly) {
        const ULONG skipped = m_units.SkipWhitespace(in);
        const Unit* const start = in;
        if (valueOnly) {
            const Unit* stop = NameEnd(start, separator, nullptr);
            m_units.Assign(leaf.m_strValue, start, stop);
            in = stop;
        } else {
            // The name ends at the separator or a CR, the value at the line's end.
            const Unit* const lineEnd = LineEnd(start);
            const Unit* const stop = NameEnd(start, separator, lineEnd);
            m_units.Assign(leaf.m_strName, start, stop);
            const Unit* valueStart = Code(*stop) == separator ? stop + 1 : stop;
            // Only a separator that is a line-end character starts the value beyond the line.
            const Unit* valueEnd = valueStart > lineEnd ? LineEnd(valueStart) : lineEnd;
            m_units.Assign(leaf.m_strValue, valueStart, valueEnd);
            in = AfterLineEnd(valueEnd);
        }
        return skipped + leaf.GetSizeOfBranch(-1);
    }

private:
    struct Frame {
        CNode* node;
        wchar_t opening;
        wchar_t closing;
        ULONG count;
    };

    // The character of a unit as far as the format is concerned: bytes of
    // multi-byte characters never equal one of its ASCII characters.
    static wchar_t Code(Unit unit) {
        if constexpr (sizeof(Unit) == 1) {
            return static_cast<wchar_t>(static_cast<unsigned char>(unit));
        } else {
            return unit;
        }
    }

    static bool StartsWith(const Unit* text, std::string_view prefix) {
        // Stops at the first difference, so it never reads past the end.
        for (char c : prefix) {
            if (Code(*text++) != static_cast<wchar_t>(c)) return false;
        }
        return true;
    }

    // The first `closing` at or after `p`, or the end of the text.
    static const Unit* Find(const Unit* p, wchar_t closing) {
        while (Code(*p) != closing && *p != Unit(0)) ++p;
        return p;
    }

    // The end of the line at `p`: the first LF, the CR of a CR LF or the end
    // of the text. A CR without LF belongs to the line.
    const Unit* LineEnd(const Unit* p) const {
        const Unit* const lineFeed = m_units.FindLineFeed(p);
        return lineFeed > p && Code(lineFeed[-1]) == L'\r' && *lineFeed != Unit(0) ? lineFeed - 1 : lineFeed;
    }

    // The first separator or CR from `start` on, before `lineEnd` when given
    // (then `lineEnd` when there is none), else before LF; raises CExcRead
    // when the text ends first.
    static const Unit* NameEnd(const Unit* start, wchar_t separator, const Unit* lineEnd) {
        for (const Unit* p = start;; ++p) {
            if (p == lineEnd) {
                if (*p == Unit(0)) break;
                return p;
            }
            const wchar_t c = Code(*p);
            if (c == L'\0') break;
            if (c == separator || c == L'\r' || c == L'\n') return p;
        }
        throw CExcRead(L"EOF reached before leaf complete!");
    }

    static const Unit* AfterLineEnd(const Unit* p) {
        if (Code(p[0]) == L'\r' && Code(p[1]) == L'\n') return p + 2;
        return Code(p[0]) == L'\n' ? p + 1 : p;
    }

    // Makes `node` the node being read and reads its start tag.
    void ReadStartTag(CNode& node, const Unit*& in) {
        m_open.push_back({&node, L'[', L']', m_units.SkipWhitespace(in)});
        Frame& frame = m_open.back();
        frame.opening = Code(*in);
        if (frame.opening == L'<') {
            node.m_bSimpleXML = true;
            frame.closing = L'>';
        } else if (frame.opening != L'[') {
            throw CExcRead(L"Start bracket [ not found!");
        }
        const Unit* name = ++in;
        in = Find(in, frame.closing);
        if (*in == Unit(0)) throw CExcRead(L"EOF reached before end bracket ] found!");
        m_units.Assign(node.m_strName, name, in);
        ++in;
        frame.count += 2 * static_cast<ULONG>(node.m_strName.GetLength()) + 4;
    }

    // The end tag must carry the node's own name directly followed by the
    // closing character. A name holds no closing character, so that is the
    // first one after the tag's start.
    void ReadEndTag(const Frame& frame, const Unit*& in) {
        const Unit* closing = Find(in, frame.closing);
        if (*closing == Unit(0) || !m_units.Equals(frame.node->m_strName, in, closing)) {
            throw CExcRead(L"Wrong ending node!");
        }
        in = AfterLineEnd(closing + 1);
    }

    const Units& m_units;
    std::vector<Frame> m_open;
};
