// CHtmlDrawer: draws a text of a small HTML subset into a rectangle, turned
// by 0, 90, 180 or 270 degrees: bold, italic and underlined runs, sub- and
// superscript, font changes by face, relative size and colour, line breaks,
// paragraphs aligned left, centred or right, and nine named character
// entities. The text is cut into words, which are measured, filled into
// lines and positioned; the layout is kept until the text or the rectangle
// changes. Its words point into the cache of temporary fonts.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/window/PointSizeRect.h>
#include <tresk/print/fonts/DynamicFontInfo.h>
#include <tresk/print/html/HtmlLine.h>

class TRESK_API CHtmlDrawer {
public:
    CHtmlDrawer();
    ~CHtmlDrawer();
    CHtmlDrawer(const CHtmlDrawer&) = delete;
    CHtmlDrawer& operator=(const CHtmlDrawer&) = delete;

    // Lays the text out (afresh when the text or the rectangle differs from
    // the last ones, or the cache of temporary fonts was emptied since) and
    // draws it. The tags change `font` while the text is read, and it keeps
    // the state reached at its end; `alignment` (0 left, 1 centred, 2 right)
    // is only read, for a new layout. False for an empty text (or no device
    // context), else true.
    bool Draw(CDC* dc, const CString& text, const CRect& rect, int& alignment, DynamicFontInfo& font,
              bool centreVertically, int scale);

    // Deletes all lines and words and forgets the text and the rectangle, so
    // that the next Draw lays out afresh.
    void FreeMemory();

    // Appends the lines and words of the text, filling lines against the
    // rectangle of the layout (the caller sets it first). Font tags push and
    // pop descriptions on a stack of this one text.
    void Parse(CDC* dc, const CString& text, DynamicFontInfo& font);

    // Positions every word for the rectangle's width and height and the
    // rotation (0, 90, 180 or 270; with another no word advances), and
    // gives the sum of the line heights.
    int Layout(int width, int height, CDC* dc, int rotation, bool centreVertically, int scale);

    // The lines of the layout, for page layout to measure and cut.
    std::vector<std::unique_ptr<CHtmlLine>>& Lines() { return m_lines; }
    const std::vector<std::unique_ptr<CHtmlLine>>& Lines() const { return m_lines; }
    // The rectangle lines are filled against.
    void SetRect(const CRect& rect) { m_rect = rect; }
    // The text the layout was read from, for one read by Parse and Layout
    // directly, so that Draw keeps that layout.
    void SetText(const CString& text) { m_strText = text; }

private:
    struct ParseState;

    void ApplyTag(ParseState& state, std::wstring_view tag);
    void ApplyParagraph(ParseState& state, std::wstring_view tag, bool opening);
    void AddText(ParseState& state, std::wstring_view run);
    void AddPieces(ParseState& state, std::wstring_view run);
    void AddWord(ParseState& state, std::wstring_view word);
    CHtmlLine& GetLineFor(ParseState& state, const CHtmlAtom& atom);
    CHtmlLine& NewLine(ParseState& state);
    void DrawAtoms(CDC* dc, int scale);

    int m_nAlign = 0;
    CString m_strText;
    CRect m_rect;
    std::vector<std::unique_ptr<CHtmlLine>> m_lines;
    // The emptying of the font cache the words' fonts belong to.
    unsigned long long m_fontGeneration = 0;
};
