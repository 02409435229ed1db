// The "RichEdit20W" class on QTextEdit, and CRichEditCtrl. The control's
// content lives in the Qt text document; streams go through the library's own
// RTF reader and writer, so the control reads and writes exactly the RTF
// subset the library uses.
#include <tresk/platform/ui/controls/RichEditCtrl.h>

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/ControlSupport.h>
#include <tresk/platform/ui/controls/RichTextDocument.h>
#include <tresk/platform/ui/controls/RichTextRange.h>
#include <tresk/platform/ui/controls/RtfReader.h>
#include <tresk/platform/ui/controls/RtfWriter.h>
#include <tresk/platform/ui/window/Clipboard.h>
#include <tresk/platform/ui/window/WindowClass.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace tresk::ui {
namespace {

using richtext::CharacterFormat;
using richtext::Document;

// Runs a rich edit control whose text, selection and modified flag live in a QTextEdit, with only
// the default character format kept beside it. RichEditProcedure receives the messages; streaming,
// formatting and plain text access convert the whole Qt document to the library's Document and,
// when they change it, write it back through SetContent. Streams pass through the caller's
// callback in pieces of this size and are decoded only once they are complete. CRichEditCtrl's
// methods just send the messages.
constexpr LONG kStreamPiece = 4096;
// A stream longer than this is cut: no text the library shows is near it.
constexpr std::size_t kMaxStreamBytes = 64 * 1024 * 1024;
// Font sizes are held between 1 and 1638 points, counted here in half points.
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 3276;
// What DescribeFormat reports for either structure size. The background color is added separately,
// as only CHARFORMAT2W has room for it.
constexpr DWORD kFormatMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_COLOR | CFM_FACE |
                              CFM_OFFSET;

// The format given to text that brings none of its own, and the one passed along whenever the Qt
// document is read back.
struct RichEditState : WindowExtension {
    CharacterFormat defaults;
};

enum class StreamKind { Ansi, Unicode, Rtf };

// The kind of a stream format; none for the formats the control refuses.
std::optional<StreamKind> KindOf(WPARAM format) {
    // The whole value has to match, so a format with a further flag, such as SFF_SELECTION, is
    // refused.
    switch (format) {
    case SF_TEXT: return StreamKind::Ansi;
    case SF_TEXT | SF_UNICODE: return StreamKind::Unicode;
    case SF_RTF:
    case SF_RTFNOOBJS: return StreamKind::Rtf;
    default: return std::nullopt;
    }
}

Document ContentOf(HWND edit, const RichEditState& state) {
    auto* widget = WidgetOf<QTextEdit>(edit);
    return widget ? richtext::ReadQtDocument(*widget->document(), state.defaults) : Document{};
}

void SetContent(HWND edit, const Document& document) {
    auto* widget = WidgetOf<QTextEdit>(edit);
    if (!widget) return;
    richtext::FillQtDocument(*widget->document(), document);
    // Undo would otherwise lead back into the content that was just replaced.
    widget->document()->clearUndoRedoStacks();
    widget->moveCursor(QTextCursor::Start);
}

// The bytes the callback hands over; false, with the stream's error set,
// when it failed.
bool ReadStream(EDITSTREAM& stream, std::string& bytes) {
    std::vector<BYTE> piece(kStreamPiece);
    // The limit is tested between pieces, so the bytes can pass it by less than one piece. A
    // stream cut here still counts as read.
    while (bytes.size() < kMaxStreamBytes) {
        LONG given = 0;
        const DWORD error = stream.pfnCallback(stream.dwCookie, piece.data(), kStreamPiece, &given);
        if (error) {
            stream.dwError = error;
            return false;
        }
        // A callback reports the end of its data by handing over nothing.
        if (given <= 0) break;
        // The count comes from the callback, so it is held to the size of the buffer before it is
        // used.
        bytes.append(reinterpret_cast<const char*>(piece.data()), static_cast<std::size_t>(std::min(given, kStreamPiece)));
    }
    return true;
}

void WriteStream(EDITSTREAM& stream, std::string_view bytes) {
    std::vector<BYTE> piece(kStreamPiece);
    for (std::size_t offset = 0; offset < bytes.size(); offset += kStreamPiece) {
        // The last piece is shorter: 10000 bytes go out as 4096, 4096 and 1808.
        const std::string_view part = bytes.substr(offset, kStreamPiece);
        // The callback takes a pointer to writable bytes, so it gets a copy and not the caller's
        // string.
        std::copy(part.begin(), part.end(), piece.begin());
        LONG taken = 0;
        const DWORD error = stream.pfnCallback(stream.dwCookie, piece.data(), static_cast<LONG>(part.size()), &taken);
        if (error) {
            stream.dwError = error;
            return;
        }
    }
}

Document Decode(std::string_view bytes, StreamKind kind, const CharacterFormat& defaults) {
    if (kind == StreamKind::Unicode) {
        return richtext::FromPlainText(codepage::ToWide(bytes, codepage::kUtf16LittleEndian), defaults);
    }
    if (kind == StreamKind::Rtf) {
        // Bytes the reader rejects fall through to the last line and appear as plain text in the
        // ANSI code page.
        if (std::optional<Document> document = richtext::ReadRtf(bytes)) return std::move(*document);
    }
    return richtext::FromPlainText(codepage::ToWide(bytes, codepage::AnsiCodePage()), defaults);
}

std::string Encode(const Document& document, StreamKind kind) {
    switch (kind) {
    case StreamKind::Rtf: return richtext::WriteRtf(document);
    case StreamKind::Unicode: return codepage::FromWide(richtext::PlainText(document), codepage::kUtf16LittleEndian);
    default: return codepage::FromWide(richtext::PlainText(document), codepage::AnsiCodePage());
    }
}

LRESULT StreamIn(HWND edit, RichEditState& state, WPARAM format, EDITSTREAM* stream) {
    const std::optional<StreamKind> kind = KindOf(format);
    if (!kind || !stream || !stream->pfnCallback) return 0;
    // Cleared first, so an error left from an earlier use of the structure is not taken for one of
    // this stream.
    stream->dwError = 0;
    std::string bytes;
    // On a failed read the control keeps its old content, because nothing is decoded before the
    // stream is complete.
    if (!ReadStream(*stream, bytes)) return 0;
    const Document document = Decode(bytes, *kind, state.defaults);
    SetContent(edit, document);
    // Counts the characters of the resulting text, not the bytes read, so RTF control words do not
    // add to it.
    return static_cast<LRESULT>(richtext::PlainText(document).size());
}

LRESULT StreamOut(HWND edit, const RichEditState& state, WPARAM format, EDITSTREAM* stream) {
    const std::optional<StreamKind> kind = KindOf(format);
    if (!kind || !stream || !stream->pfnCallback) return 0;
    stream->dwError = 0;
    const std::string bytes = Encode(ContentOf(edit, state), *kind);
    WriteStream(*stream, bytes);
    // UTF-16 takes two bytes a unit: "abc" is 6 bytes and gives 3. The count is that of the
    // encoded text; a caller learns from dwError whether the callback stopped the stream.
    return static_cast<LRESULT>(*kind == StreamKind::Unicode ? bytes.size() / 2 : bytes.size());
}

// The size field tells which of the two structures the caller passed. It has to be checked before
// the format is used, since IsFormat2 and the casts that follow rely on it.
bool IsValidFormat(const CHARFORMATW* format) {
    return format && (format->cbSize == sizeof(CHARFORMATW) || format->cbSize == sizeof(CHARFORMAT2W));
}

bool IsFormat2(const CHARFORMATW& format) { return format.cbSize == sizeof(CHARFORMAT2W); }

// Changes only the attributes named in the mask; the others keep their value in the target.
void ApplyFormat(CharacterFormat& target, const CHARFORMATW& source) {
    const DWORD mask = source.dwMask;
    const DWORD effects = source.dwEffects;
    if (mask & CFM_BOLD) target.bold = effects & CFE_BOLD;
    if (mask & CFM_ITALIC) target.italic = effects & CFE_ITALIC;
    if (mask & CFM_UNDERLINE) target.underline = effects & CFE_UNDERLINE;
    if (mask & CFM_STRIKEOUT) target.strikeOut = effects & CFE_STRIKEOUT;
    // yHeight is in twips, 20 to a point and so 10 to a half point: 240 becomes 24, which is 12
    // points. A height of 0 is raised to the minimum.
    if (mask & CFM_SIZE) target.halfPoints = std::clamp(source.yHeight / 10, kMinHalfPoints, kMaxHalfPoints);
    // No color stands for the automatic one, so crTextColor is ignored when CFE_AUTOCOLOR is set.
    if (mask & CFM_COLOR) target.color = (effects & CFE_AUTOCOLOR) ? std::nullopt : std::optional(source.crTextColor);
    if (mask & CFM_FACE) {
        const wchar_t* face = source.szFaceName;
        // The search stops at the end of the array, so a name that fills it without a closing zero
        // is not read past.
        target.face.assign(face, std::find(face, face + std::size(source.szFaceName), L'\0'));
    }
    if (mask & CFM_OFFSET) {
        // Only the sign counts: the document knows raised, lowered and normal text, but no
        // distance.
        target.offset = source.yOffset > 0   ? richtext::Offset::Superscript
                        : source.yOffset < 0 ? richtext::Offset::Subscript
                                             : richtext::Offset::None;
    }
    if (IsFormat2(source) && (mask & CFM_BACKCOLOR)) {
        // The cast holds only because the size was tested first; a plain CHARFORMATW has no
        // crBackColor to read.
        const auto& format2 = static_cast<const CHARFORMAT2W&>(source);
        target.background = (effects & CFE_AUTOBACKCOLOR) ? std::nullopt : std::optional(format2.crBackColor);
    }
}

DWORD DescribeFormat(CHARFORMATW& target, const CharacterFormat& source) {
    target.dwMask = kFormatMask;
    target.dwEffects = (source.bold ? CFE_BOLD : 0) | (source.italic ? CFE_ITALIC : 0) |
                       (source.underline ? CFE_UNDERLINE : 0) | (source.strikeOut ? CFE_STRIKEOUT : 0) |
                       (source.color ? 0 : CFE_AUTOCOLOR);
    target.yHeight = source.halfPoints * 10;
    // The distance was not kept, so a fixed 40 twips stands for either direction. ApplyFormat
    // turns it back into the same offset.
    target.yOffset = source.offset == richtext::Offset::Superscript ? 40
                     : source.offset == richtext::Offset::Subscript ? -40
                                                                    : 0;
    target.crTextColor = source.color.value_or(0);
    std::fill(std::begin(target.szFaceName), std::end(target.szFaceName), L'\0');
    // One element is left out of the copy, so a name that is too long is cut and still ends with a
    // zero.
    std::wcsncpy(target.szFaceName, source.face.c_str(), std::size(target.szFaceName) - 1);
    if (IsFormat2(target)) {
        auto& format2 = static_cast<CHARFORMAT2W&>(target);
        target.dwMask |= CFM_BACKCOLOR;
        // Added to the effects set above, so it has to come after that assignment.
        if (!source.background) target.dwEffects |= CFE_AUTOBACKCOLOR;
        format2.crBackColor = source.background.value_or(0);
    }
    return target.dwMask;
}

// SCF_DEFAULT changes the default format and the text that has it; SCF_ALL
// every text's format.
LRESULT SetCharFormat(HWND edit, RichEditState& state, WPARAM which, const CHARFORMATW* format) {
    // Formatting the selection is not supported; such a request returns FALSE and changes nothing.
    if (!IsValidFormat(format) || (which != SCF_DEFAULT && which != SCF_ALL)) return FALSE;
    auto* widget = WidgetOf<QTextEdit>(edit);
    if (!widget) return FALSE;
    // The content is read while the old defaults are still in place, because the reader is given
    // them. The copy below then shows which runs had the default format.
    Document document = ContentOf(edit, state);
    const CharacterFormat previous = state.defaults;
    if (which == SCF_DEFAULT) ApplyFormat(state.defaults, *format);
    for (auto& paragraph : document.paragraphs) {
        for (auto& run : paragraph.runs) {
            if (which == SCF_ALL) {
                ApplyFormat(run.format, *format);
            } else if (run.format == previous) {
                // The whole format has to be equal: a run that is bold where the default is not
                // keeps its font and size when the default changes.
                run.format = state.defaults;
            }
        }
    }
    // Refilling the document must not count as an edit, so the flag is carried across it.
    const bool modified = widget->document()->isModified();
    SetContent(edit, document);
    widget->document()->setModified(modified);
    return TRUE;
}

void SetPlainText(HWND edit, const RichEditState& state, const CString& text) {
    SetContent(edit, richtext::FromPlainText(text.View(), state.defaults));
    // Text set by the program is the new starting point, so the control reports it as unmodified.
    if (auto* widget = WidgetOf<QTextEdit>(edit)) widget->document()->setModified(false);
}

// Converts the whole document on each call, for WM_GETTEXTLENGTH as well as WM_GETTEXT, so both
// see the same text.
CString PlainTextOf(HWND edit, const RichEditState& state) {
    return CString(std::wstring_view(richtext::PlainText(ContentOf(edit, state))));
}

// The clipboard format rich text travels under.
constexpr wchar_t kRtfFormat[] = L"Rich Text Format";

void GetSelection(const QTextEdit& widget, CHARRANGE* range) {
    if (!range) return;
    const QTextCursor cursor = widget.textCursor();
    // The start is never greater than the end, whichever way the selection was made.
    range->cpMin = cursor.selectionStart();
    range->cpMax = cursor.selectionEnd();
}

// Selects the range, cut to the text; a negative start leaves a caret at
// the end. The end of the selection.
LRESULT SetSelection(QTextEdit& widget, const CHARRANGE* range) {
    if (!range) return 0;
    QTextCursor cursor = widget.textCursor();
    // Going to the end first gives the length to cut to and is also where the caret stays for a
    // negative start.
    cursor.movePosition(QTextCursor::End);
    const LONG end = cursor.position();
    if (range->cpMin >= 0) {
        cursor.setPosition(std::min(range->cpMin, end));
        // With 10 characters, 0 and -1 select everything, 5 and 50 select 5 to 10, and -1 as start
        // puts the caret at 10.
        cursor.setPosition(range->cpMax < 0 ? end : std::min(range->cpMax, end), QTextCursor::KeepAnchor);
    }
    widget.setTextCursor(cursor);
    return cursor.selectionEnd();
}

void CopySelection(HWND edit, const QTextEdit& widget, const RichEditState& state) {
    const QTextCursor cursor = widget.textCursor();
    // With nothing selected the clipboard keeps what it has.
    if (!cursor.hasSelection()) return;
    // The selection goes into a document of its own, so the reader and writer that work on whole
    // documents serve for a part too.
    QTextDocument selected;
    QTextCursor(&selected).insertFragment(cursor.selection());
    const Document document = richtext::ReadQtDocument(selected, state.defaults);
    const std::wstring plain = richtext::PlainText(document);
    const QByteArray utf8 = QString::fromStdWString(plain).toUtf8();
    // Both forms are offered in one call: RTF for programs that keep the formatting, UTF-8 text
    // for the others.
    clipboard::SetData(edit, {{clipboard::RegisteredFormatType(kRtfFormat), richtext::WriteRtf(document)},
                              {std::string(clipboard::kTextType), std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()))}});
}

void PasteClipboard(QTextEdit& widget, const RichEditState& state) {
    // Qt's read-only mode stops the user's typing but not edits through a cursor, so it is checked
    // here.
    if (widget.isReadOnly()) return;
    std::optional<Document> document;
    // RTF is preferred. If it is absent or cannot be read, the document stays empty and the plain
    // text is tried.
    if (const auto rtf = clipboard::GetData(clipboard::RegisteredFormatType(kRtfFormat))) document = richtext::ReadRtf(*rtf);
    if (!document) {
        const auto text = clipboard::GetData(clipboard::kTextType);
        if (!text) return;
        document = richtext::FromPlainText(QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())).toStdWString(),
                                           state.defaults);
    }
    QTextDocument pasted;
    richtext::FillQtDocument(pasted, *document);
    QTextCursor cursor = widget.textCursor();
    // Inserting through the cursor replaces the selection and keeps the undo history, unlike
    // SetContent.
    cursor.insertFragment(QTextDocumentFragment(&pasted));
    // textCursor() returns a copy, so the widget's caret moves behind the pasted text only when
    // the cursor is set back.
    widget.setTextCursor(cursor);
}

LRESULT RichEditProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = ExtensionOf<RichEditState>(edit);
    auto* widget = WidgetOf<QTextEdit>(edit);
    // Both are needed by the cases below; a window without them gets the default handling.
    if (!state || !widget) return DefWindowProcW(edit, message, wParam, lParam);
    switch (message) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // The window name can be a resource number in place of a pointer, and must not be read as
        // text then.
        if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName)) SetPlainText(edit, *state, create->lpszName);
        return TRUE;
    }
    case WM_SETTEXT:
        SetPlainText(edit, *state, TextParameter(lParam));
        return TRUE;
    case WM_GETTEXT:
        return CopyToBuffer(PlainTextOf(edit, *state), reinterpret_cast<wchar_t*>(lParam), wParam);
    case WM_GETTEXTLENGTH:
        return PlainTextOf(edit, *state).GetLength();
    case EM_STREAMIN:
        return StreamIn(edit, *state, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_STREAMOUT:
        return StreamOut(edit, *state, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_GETMODIFY:
        return widget->document()->isModified();
    case EM_SETMODIFY:
        widget->document()->setModified(wParam != 0);
        return 0;
    case EM_SETREADONLY: {
        const WindowPointer record = FindWindowRecord(edit);
        if (!record) return FALSE;
        // The style bit and the widget change together, so code that reads the window's style sees
        // the mode in force.
        record->style = wParam ? (record->style | ES_READONLY) : (record->style & ~ES_READONLY);
        widget->setReadOnly(wParam != 0);
        return TRUE;
    }
    case EM_SETCHARFORMAT:
        return SetCharFormat(edit, *state, wParam, reinterpret_cast<const CHARFORMATW*>(lParam));
    case EM_FORMATRANGE:
        return richtext::FormatRange(*widget->document(), state->defaults, wParam, reinterpret_cast<FORMATRANGE*>(lParam));
    case EM_EXGETSEL:
        GetSelection(*widget, reinterpret_cast<CHARRANGE*>(lParam));
        return 0;
    case EM_EXSETSEL:
        return SetSelection(*widget, reinterpret_cast<const CHARRANGE*>(lParam));
    case WM_COPY:
        CopySelection(edit, *widget, *state);
        return 0;
    case WM_PASTE:
        PasteClipboard(*widget, *state);
        return 0;
    case EM_GETCHARFORMAT: {
        auto* format = reinterpret_cast<CHARFORMATW*>(lParam);
        // Only the default format can be queried. Other requests, or a structure of unknown size,
        // return 0 and leave the structure as it was; a success returns the mask.
        return wParam == SCF_DEFAULT && IsValidFormat(format) ? DescribeFormat(*format, state->defaults) : 0;
    }
    default:
        return DefWindowProcW(edit, message, wParam, lParam);
    }
}

QWidget* MakeRichEditWidget(WindowRecord& record, QWidget* parent) {
    auto state = std::make_unique<RichEditState>();
    state->defaults.face = L"MS Shell Dlg";
    // 16 half points make 8 points.
    state->defaults.halfPoints = 16;
    record.extension = std::move(state);
    auto* widget = new QTextEdit(parent);
    const DWORD style = record.style;
    widget->setReadOnly(style & ES_READONLY);
    // Lines wrap only in a multi-line control that does not scroll sideways. ES_MULTILINE with
    // WS_HSCROLL keeps long lines whole.
    const bool wraps = (style & ES_MULTILINE) && !(style & (ES_AUTOHSCROLL | WS_HSCROLL));
    widget->setLineWrapMode(wraps ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    // The style only permits a scroll bar; it appears once the text needs it.
    widget->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    widget->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const bool framed = (style & WS_BORDER) || (record.exStyle & WS_EX_CLIENTEDGE);
    widget->setFrameShape(framed ? QFrame::StyledPanel : QFrame::NoFrame);
    // Tab moves to the next control unless ES_WANTRETURN is set, in which case it is typed into
    // the text.
    widget->setTabChangesFocus(!(style & ES_WANTRETURN));
    return widget;
}

}  // namespace

// The factory attaches the state the procedure looks up, so the two belong together.
WindowClass RichEditClass() {
    WindowClass richEditClass;
    richEditClass.name = RICHEDIT_CLASSW;
    richEditClass.style = CS_DBLCLKS;
    richEditClass.procedure = RichEditProcedure;
    richEditClass.createWidget = MakeRichEditWidget;
    return richEditClass;
}

}  // namespace tresk::ui

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(RICHEDIT_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

LONG CRichEditCtrl::StreamIn(int nFormat, EDITSTREAM& es) {
    // The structure is passed by address, so the caller finds a callback's error in es.dwError
    // afterwards.
    return static_cast<LONG>(SendMessage(EM_STREAMIN, static_cast<WPARAM>(nFormat), reinterpret_cast<LPARAM>(&es)));
}

LONG CRichEditCtrl::StreamOut(int nFormat, EDITSTREAM& es) {
    return static_cast<LONG>(SendMessage(EM_STREAMOUT, static_cast<WPARAM>(nFormat), reinterpret_cast<LPARAM>(&es)));
}

LONG CRichEditCtrl::GetTextLength() const { return static_cast<LONG>(SendMessage(WM_GETTEXTLENGTH)); }

BOOL CRichEditCtrl::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }

void CRichEditCtrl::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified)); }

BOOL CRichEditCtrl::SetReadOnly(BOOL bReadOnly) {
    return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)));
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& cf) {
    // cf.cbSize and cf.dwMask must be set beforehand: an unknown size is refused, and attributes
    // outside the mask do not change.
    return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& cf) const {
    // cf.cbSize must be set here too, as it decides whether the background color is filled in.
    return static_cast<DWORD>(SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}

long CRichEditCtrl::FormatRange(FORMATRANGE* pfr, BOOL bDisplay) {
    return static_cast<long>(SendMessage(EM_FORMATRANGE, static_cast<WPARAM>(bDisplay), reinterpret_cast<LPARAM>(pfr)));
}

void CRichEditCtrl::GetSel(CHARRANGE& cr) const { SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr)); }

void CRichEditCtrl::SetSel(CHARRANGE& cr) { SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr)); }

void CRichEditCtrl::SetSel(LONG nStartChar, LONG nEndChar) {
    // The other overload takes a reference to a non-const range, so the two positions need a named
    // variable.
    CHARRANGE range{nStartChar, nEndChar};
    SetSel(range);
}

void CRichEditCtrl::Copy() { SendMessage(WM_COPY); }

void CRichEditCtrl::Paste() { SendMessage(WM_PASTE); }
