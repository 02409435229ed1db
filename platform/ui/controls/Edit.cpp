// The "Edit" class on QLineEdit (single line) and QPlainTextEdit (ES_MULTILINE),
// and CEdit. Texts and positions are the interface's: code points, and
// "\r\n" between the lines of a multi-line edit.
#include <tresk/platform/ui/controls/Edit.h>

#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextBlock>

#include <algorithm>

#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/ControlSupport.h>
#include <tresk/platform/ui/window/QtEventBridge.h>
#include <tresk/platform/ui/window/WindowClass.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace tresk::ui {
namespace {

// Runs the "Edit" window class on a Qt widget. MakeEditWidget chooses the widget from the style,
// EditProcedure answers the messages, and CEdit turns its calls into those messages. The procedure
// looks the widget up from the handle each time, so text, selection and undo live in Qt, while the
// limit and the style bits stay with the window record. Positions go to Qt through ToWidget and
// come back through FromWidget, both counting over the text of WidgetText. Text changes reach the
// parent through the Qt signal connected at creation.
constexpr UINT kDefaultLimit = 30000;

// Hangs on the window record from creation on; EM_LIMITTEXT writes it and EM_GETLIMITTEXT answers
// from it.
struct EditState : WindowExtension {
    UINT limit = kDefaultLimit;
};

// Gives Qt's own text, with "\n" between lines, which the position conversions need; InterfaceText
// is the form for callers. Empty when the handle has no edit widget.
QString WidgetText(HWND edit) {
    if (auto* line = WidgetOf<QLineEdit>(edit)) return line->text();
    if (auto* box = WidgetOf<QPlainTextEdit>(edit)) return box->toPlainText();
    return QString();
}

// Goes by the widget's type, not by the style, so it is false for a handle without a widget.
bool IsMultiLine(HWND edit) { return WidgetOf<QPlainTextEdit>(edit) != nullptr; }

// The interface's text: line feeds of a multi-line edit become "\r\n".
CString InterfaceText(HWND edit) {
    QString text = WidgetText(edit);
    if (IsMultiLine(edit)) text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return FromQString(text);
}

// Converts between the interface's positions (code points, "\r\n" as two)
// and Qt's (UTF-16 units, "\n" as one).
int ToWidget(const QString& text, int position, bool multiLine) {
    int units = 0;
    // In a multi-line "a\nb" position 3 stops at unit 2, before the b. Position 2, between "\r"
    // and "\n", gives 2 as well, since a break is never split. Positions past the end stop at the
    // text's size.
    for (int points = 0; points < position && units < text.size();) {
        const bool pair = text[units].isHighSurrogate() && units + 1 < text.size();
        points += (multiLine && text[units] == QLatin1Char('\n')) ? 2 : 1;
        units += pair ? 2 : 1;
    }
    return units;
}

// Counts the interface's characters in the first `units` units; given the whole size it measures
// the text, as Select and LineStart use it.
int FromWidget(const QString& text, int units, bool multiLine) {
    int points = 0;
    for (int i = 0; i < units && i < text.size(); ++i) {
        // The high half has already counted for the pair, so a character of two units adds one
        // point.
        if (text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()) continue;
        points += (multiLine && text[i] == QLatin1Char('\n')) ? 2 : 1;
    }
    return points;
}

// Gives the selection in interface positions with start <= end, whichever side the caret is on;
// without a selection both are the caret.
void Selection(HWND edit, int& start, int& end) {
    const QString text = WidgetText(edit);
    int anchor = 0;
    int position = 0;
    if (auto* line = WidgetOf<QLineEdit>(edit)) {
        position = line->cursorPosition();
        // The anchor is the end of the selection where the caret is not: with 2 to 5 selected and
        // the caret at 2 it is 5.
        anchor = line->hasSelectedText() ? (line->selectionStart() == position ? line->selectionEnd() : line->selectionStart())
                                         : position;
    } else if (auto* box = WidgetOf<QPlainTextEdit>(edit)) {
        position = box->textCursor().position();
        anchor = box->textCursor().anchor();
    }
    const bool multiLine = IsMultiLine(edit);
    start = FromWidget(text, std::min(anchor, position), multiLine);
    end = FromWidget(text, std::max(anchor, position), multiLine);
}

// Puts the anchor at `start` and the caret at `end`, both interface positions, after fitting them
// to the text. With a negative `start` the passed `end` is not used.
void Select(HWND edit, int start, int end) {
    const QString text = WidgetText(edit);
    const bool multiLine = IsMultiLine(edit);
    const int length = FromWidget(text, static_cast<int>(text.size()), multiLine);
    if (start < 0) {
        // -1 leaves only the caret, where the selection ended.
        Selection(edit, start, end);
        start = end;
    }
    // A negative end means the end of the text, so (0, -1) selects everything; positions past the
    // text are cut to its length.
    if (end < 0 || end > length) end = length;
    start = std::min(start, length);
    const int anchor = ToWidget(text, start, multiLine);
    const int position = ToWidget(text, end, multiLine);
    if (auto* line = WidgetOf<QLineEdit>(edit)) {
        // The length carries a sign: start 5 and end 2 in a plain text give anchor 5 and length
        // -3, which leaves the caret at 2.
        line->setSelection(anchor, position - anchor);
    } else if (auto* box = WidgetOf<QPlainTextEdit>(edit)) {
        QTextCursor cursor = box->textCursor();
        // The first move drops the old selection and sets the anchor; the second moves only the
        // caret. The order matters.
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        // textCursor() returned a copy, so the widget shows the selection only once it is set
        // back.
        box->setTextCursor(cursor);
    }
}

void SetText(HWND edit, const CString& text) {
    QString value = ToQString(text.View());
    if (auto* line = WidgetOf<QLineEdit>(edit)) {
        line->setText(value);
        // A text set by the program counts as unmodified, so EM_GETMODIFY reports only what
        // changes after it.
        line->setModified(false);
    } else if (auto* box = WidgetOf<QPlainTextEdit>(edit)) {
        // Qt gets a single "\n" for each break; InterfaceText puts the "\r" back on reading.
        value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        box->setPlainText(value);
        box->document()->setModified(false);
    }
}

// The lines of a multi-line edit's interface text.
QStringList Lines(HWND edit) { return WidgetText(edit).split(QLatin1Char('\n')); }

int LineStart(const QStringList& lines, int line) {
    int start = 0;
    for (int i = 0; i < line; ++i) start += FromWidget(lines[i], static_cast<int>(lines[i].size()), false) + 2;
    return start;
}

int LineOf(const QStringList& lines, int position) {
    int start = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const int next = start + FromWidget(lines[i], static_cast<int>(lines[i].size()), false) + 2;
        if (position < next) return i;
        start = next;
    }
    return static_cast<int>(lines.size()) - 1;
}

UINT DialogCodeOf(HWND edit, const MSG* msg) {
    UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    const DWORD style = static_cast<DWORD>(GetWindowLongW(edit, GWL_STYLE));
    // The edit claims Enter for itself only when it is multi-line and has ES_WANTRETURN; otherwise
    // this adds nothing, and the dialog can use the key for its default button.
    if ((style & ES_MULTILINE) && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN &&
        (style & ES_WANTRETURN)) {
        code |= DLGC_WANTMESSAGE;
    }
    return code;
}

QWidget* MakeEditWidget(WindowRecord& record, QWidget* parent) {
    record.extension = std::make_unique<EditState>();
    const HWND edit = record.handle;
    const DWORD style = record.style;
    // Runs on each textChanged, whether the user or SetText caused it, and sends EN_UPDATE before
    // EN_CHANGE. It captures the handle, not the record, so the connection does not depend on the
    // record's lifetime.
    const auto changed = [edit] {
        NotifyParent(edit, EN_UPDATE);
        NotifyParent(edit, EN_CHANGE);
    };
    // The style decides the kind of widget once, here; the message handlers afterwards mostly go
    // by the widget's type.
    if (style & ES_MULTILINE) {
        auto* box = new QPlainTextEdit(parent);
        box->setReadOnly(style & ES_READONLY);
        // Wrapping affects only the display: Lines splits at "\n", so the line messages do not
        // count wrapped rows.
        box->setLineWrapMode((style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        // Tab moves on to the next control instead of entering a tab character.
        box->setTabChangesFocus(true);
        // As the system's edit: a frame and scroll bars only when the styles
        // ask for them, and a read-only text on the dialog's colour.
        if (!(style & WS_BORDER) && !(record.exStyle & WS_EX_CLIENTEDGE)) {
            box->setFrameShape(QFrame::NoFrame);
            box->document()->setDocumentMargin(0);
        }
        box->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        box->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        if (style & ES_READONLY) {
            QPalette palette = box->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Window));
            box->setPalette(palette);
        }
        QObject::connect(box, &QPlainTextEdit::textChanged, BridgeObject(), changed);
        return box;
    }
    auto* line = new QLineEdit(parent);
    line->setFrame((style & WS_BORDER) || (record.exStyle & WS_EX_CLIENTEDGE));
    line->setReadOnly(style & ES_READONLY);
    // QLineEdit starts with a maximum of its own, so it is brought in step with the limit in
    // EditState.
    line->setMaxLength(static_cast<int>(kDefaultLimit));
    if (style & ES_PASSWORD) line->setEchoMode(QLineEdit::Password);
    if (style & ES_NUMBER) {
        // The line edit owns the validator as its parent. The pattern also matches an empty text,
        // so the field can be cleared. Qt applies it to typed and inserted text, not to setText.
        line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line));
    }
    const DWORD alignment = style & (ES_CENTER | ES_RIGHT);
    // With both alignment bits set neither comparison holds, and the text is aligned left.
    line->setAlignment(alignment == ES_CENTER ? Qt::AlignHCenter : alignment == ES_RIGHT ? Qt::AlignRight : Qt::AlignLeft);
    QObject::connect(line, &QLineEdit::textChanged, BridgeObject(), changed);
    return line;
}

LRESULT EditProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // The name can be a resource number in place of a pointer, which must not be read as text.
        // SetText needs the widget to exist by now, since it does nothing without one.
        if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName)) SetText(edit, create->lpszName);
        return TRUE;
    }
    case WM_SETTEXT:
        SetText(edit, TextParameter(lParam));
        return TRUE;
    case WM_GETTEXT:
        return CopyToBuffer(InterfaceText(edit), reinterpret_cast<wchar_t*>(lParam), wParam);
    case WM_GETTEXTLENGTH:
        // Counts "\r\n" as two and leaves out the terminator, so WM_GETTEXT needs a buffer of this
        // length plus one for the whole text.
        return InterfaceText(edit).GetLength();
    case EM_GETSEL: {
        int start = 0;
        int end = 0;
        Selection(edit, start, end);
        // Either pointer may be null; CEdit::GetSel() without parameters takes only the returned
        // value.
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        // Each half has 16 bits, so positions above 65535 are cut there; the pointers carry the
        // full values.
        return MAKELRESULT(std::min(start, 0xFFFF), std::min(end, 0xFFFF));
    }
    case EM_SETSEL:
        // The casts to int bring a -1 back as negative, which Select treats specially in either
        // place.
        Select(edit, static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case EM_REPLACESEL: {
        // A null pointer gives an empty text, so the message then just deletes the selection.
        QString value = ToQString(TextParameter(lParam).View());
        if (auto* line = WidgetOf<QLineEdit>(edit)) line->insert(value);
        if (auto* box = WidgetOf<QPlainTextEdit>(edit)) {
            value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            // The cursor is a copy, but it edits the document itself, so unlike in Select nothing
            // needs to be set back.
            box->textCursor().insertText(value);
        }
        return 0;
    }
    case EM_LIMITTEXT: {
        auto* state = ExtensionOf<EditState>(edit);
        if (!state) return 0;
        // Zero asks for the largest limit. The cap keeps the value within the int that
        // setMaxLength takes.
        state->limit = wParam ? static_cast<UINT>(std::min<WPARAM>(wParam, 0x7FFFFFFE)) : 0x7FFFFFFE;
        // QLineEdit also cuts a text that is already longer than the new maximum.
        if (auto* line = WidgetOf<QLineEdit>(edit)) line->setMaxLength(static_cast<int>(state->limit));
        return 0;
    }
    case EM_GETLIMITTEXT: {
        auto* state = ExtensionOf<EditState>(edit);
        return state ? state->limit : 0;
    }
    case EM_GETMODIFY:
        if (auto* line = WidgetOf<QLineEdit>(edit)) return line->isModified();
        if (auto* box = WidgetOf<QPlainTextEdit>(edit)) return box->document()->isModified();
        return FALSE;
    case EM_SETMODIFY:
        if (auto* line = WidgetOf<QLineEdit>(edit)) line->setModified(wParam != 0);
        if (auto* box = WidgetOf<QPlainTextEdit>(edit)) box->document()->setModified(wParam != 0);
        return 0;
    case EM_SETREADONLY: {
        const WindowPointer record = FindWindowRecord(edit);
        if (!record) return FALSE;
        // The style bit and the widget's flag change together, so that the two keep saying the
        // same.
        record->style = wParam ? (record->style | ES_READONLY) : (record->style & ~ES_READONLY);
        if (auto* line = WidgetOf<QLineEdit>(edit)) line->setReadOnly(wParam != 0);
        if (auto* box = WidgetOf<QPlainTextEdit>(edit)) box->setReadOnly(wParam != 0);
        return TRUE;
    }
    case EM_SETPASSWORDCHAR: {
        // The style says it too, as the system's edit keeps it.
        if (const WindowPointer record = FindWindowRecord(edit); record && !IsMultiLine(edit)) {
            record->style = wParam ? (record->style | ES_PASSWORD) : (record->style & ~ES_PASSWORD);
        }
        // Only zero or nonzero counts: any character turns on Qt's own mask, and zero shows the
        // text again.
        if (auto* line = WidgetOf<QLineEdit>(edit)) line->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
        return 0;
    }
    case EM_GETLINECOUNT:
        return IsMultiLine(edit) ? Lines(edit).size() : 1;
    case EM_LINEINDEX: {
        const QStringList lines = Lines(edit);
        // The cast goes through the signed INT_PTR so that a -1 in the unsigned wParam is seen as
        // negative.
        int line = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (line < 0) {
            int start = 0;
            int end = 0;
            Selection(edit, start, end);
            // A negative line asks for the one holding the start of the selection.
            line = IsMultiLine(edit) ? LineOf(lines, start) : 0;
        }
        if (!IsMultiLine(edit)) return line == 0 ? 0 : -1;
        return line < lines.size() ? LineStart(lines, line) : -1;
    }
    case EM_LINEFROMCHAR: {
        if (!IsMultiLine(edit)) return 0;
        int position = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (position < 0) {
            int end = 0;
            // Writes the selection's start into `position`; `end` is there only because Selection
            // fills both.
            Selection(edit, position, end);
        }
        return LineOf(Lines(edit), position);
    }
    case EM_LINELENGTH: {
        // wParam is a character position, not a line number: the answer is the length of the line
        // around it, without its break.
        const QStringList lines = Lines(edit);
        const int position = static_cast<int>(static_cast<INT_PTR>(wParam));
        const int line = IsMultiLine(edit) ? LineOf(lines, std::max(position, 0)) : 0;
        return FromWidget(lines[line], static_cast<int>(lines[line].size()), false);
    }
    case EM_GETLINE: {
        auto* buffer = reinterpret_cast<wchar_t*>(lParam);
        const QStringList lines = Lines(edit);
        const auto line = static_cast<qsizetype>(wParam);
        if (!buffer || line >= lines.size()) return 0;
        // The buffer's size comes in its first character; the line is copied
        // without a terminator.
        const auto capacity = static_cast<std::size_t>(static_cast<WORD>(buffer[0]));
        const CString text = FromQString(lines[line]);
        // No room is kept for a terminator: a size of 4 takes "abcd" from "abcdef".
        const std::size_t copied = std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), capacity);
        // Overwrites the first character, so the size must have been read before this.
        std::copy_n(text.GetString(), copied, buffer);
        return static_cast<LRESULT>(copied);
    }
    case EM_SCROLLCARET:
        if (auto* box = WidgetOf<QPlainTextEdit>(edit)) box->ensureCursorVisible();
        return TRUE;
    case EM_CANUNDO:
        if (auto* line = WidgetOf<QLineEdit>(edit)) return line->isUndoAvailable();
        if (auto* box = WidgetOf<QPlainTextEdit>(edit)) return box->document()->isUndoAvailable();
        return FALSE;
    case EM_UNDO:
    case WM_UNDO:
        if (auto* line = WidgetOf<QLineEdit>(edit)) line->undo();
        if (auto* box = WidgetOf<QPlainTextEdit>(edit)) box->undo();
        return TRUE;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
        if (auto* line = WidgetOf<QLineEdit>(edit)) {
            if (message == WM_CUT) line->cut();
            if (message == WM_COPY) line->copy();
            if (message == WM_PASTE) line->paste();
            if (message == WM_CLEAR) line->del();
        } else if (auto* box = WidgetOf<QPlainTextEdit>(edit)) {
            if (message == WM_CUT) box->cut();
            if (message == WM_COPY) box->copy();
            if (message == WM_PASTE) box->paste();
            if (message == WM_CLEAR) box->textCursor().removeSelectedText();
        }
        return 0;
    case WM_GETDLGCODE:
        return DialogCodeOf(edit, reinterpret_cast<const MSG*>(lParam));
    case WM_SETFOCUS:
        // The default handling comes first, so the parent's handler for EN_SETFOCUS runs after it;
        // WM_KILLFOCUS keeps the same order.
        DefWindowProcW(edit, message, wParam, lParam);
        NotifyParent(edit, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        DefWindowProcW(edit, message, wParam, lParam);
        NotifyParent(edit, EN_KILLFOCUS);
        return 0;
    default:
        return DefWindowProcW(edit, message, wParam, lParam);
    }
}

}  // namespace

// Ties the name that CEdit::Create asks for to the message procedure and the function that makes
// the widget; the names must stay equal.
WindowClass EditClass() {
    WindowClass editClass;
    editClass.name = L"Edit";
    editClass.style = CS_DBLCLKS | CS_PARENTDC;
    editClass.procedure = EditProcedure;
    editClass.createWidget = MakeEditWidget;
    return editClass;
}

}  // namespace tresk::ui

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"Edit", nullptr, dwStyle, rect, pParentWnd, nID);
}

// Goes through the pointers to get full positions, which the packed GetSel() cannot give above
// 65535. Both results are 0 if nothing fills them.
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}

// Start in the low word, end in the high word.
DWORD CEdit::GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) { SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar); }

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
    // SHORT restores the sign: 0xFFFF0000 becomes (0, -1) and selects everything. Packed positions
    // therefore reach only to 32767.
    SetSel(static_cast<SHORT>(LOWORD(dwSelection)), static_cast<SHORT>(HIWORD(dwSelection)), bNoScroll);
}

void CEdit::ReplaceSel(const wchar_t* lpszNewText, BOOL bCanUndo) {
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}

// The default of 0 raises the limit to 0x7FFFFFFE.
void CEdit::LimitText(int nChars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars)); }

void CEdit::SetLimitText(UINT nMax) { SendMessage(EM_LIMITTEXT, nMax); }

UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }

BOOL CEdit::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }

void CEdit::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified)); }

BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly))); }

int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }

// The default of -1 asks for the line where the selection starts.
int CEdit::LineIndex(int nLine) const { return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(nLine))); }

// EM_LINELENGTH reads this number as a character position. With lines "ab" and "c", 1 measures
// "ab" and 4 measures "c"; LineIndex gives the position for a line.
int CEdit::LineLength(int nLine) const { return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(nLine))); }

int CEdit::GetLine(int nIndex, wchar_t* lpszBuffer, int nMaxLength) const {
    if (!lpszBuffer || nMaxLength <= 0) return 0;
    // EM_GETLINE takes the buffer's size from its first character and reads it as a WORD, hence
    // the cap. That character is overwritten even if no text is copied.
    lpszBuffer[0] = static_cast<wchar_t>(std::min(nMaxLength, 0xFFFF));
    return static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

// The default of -1 gives the line where the selection starts.
int CEdit::LineFromChar(int nIndex) const { return static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(nIndex))); }

BOOL CEdit::CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }

// The edit answers TRUE even when there was nothing to undo; CanUndo tells the difference
// beforehand.
BOOL CEdit::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }

void CEdit::Cut() { SendMessage(WM_CUT); }

void CEdit::Copy() { SendMessage(WM_COPY); }

void CEdit::Paste() { SendMessage(WM_PASTE); }

void CEdit::Clear() { SendMessage(WM_CLEAR); }
