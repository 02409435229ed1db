// CRichEditCtrl: the system's rich-edit control ("RichEdit20W"), its text
// streamed in and out as RTF or plain text through the caller's callback, its
// default character format, and its text laid out, cut at ranges and drawn
// on device contexts. The values are the original platform's.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/window/Wnd.h>

inline constexpr const wchar_t* RICHEDIT_CLASSW = L"RichEdit20W";

// Stream formats: plain text in the ANSI code page (SF_TEXT, with SF_UNICODE
// in UTF-16), or RTF; streaming in RTF that is no RTF shows it as plain text.
inline constexpr int SF_TEXT = 0x0001;
inline constexpr int SF_RTF = 0x0002;
inline constexpr int SF_RTFNOOBJS = 0x0003;
inline constexpr int SF_UNICODE = 0x0010;

// Hands the control (stream in) or takes from it (stream out) at most `cb`
// bytes at `pbBuff`, telling their number in `*pcb`; a result other than 0
// ends the streaming and becomes the stream's dwError. Streaming in ends when
// the callback gives no bytes.
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR dwCookie, BYTE* pbBuff, LONG cb, LONG* pcb);

struct EDITSTREAM {
    DWORD_PTR dwCookie;
    DWORD dwError;
    EDITSTREAMCALLBACK pfnCallback;
};

// The rich-edit control's own style: it keeps its selection when it loses
// the focus.
inline constexpr DWORD ES_SAVESEL = 0x00008000;

// Character formats: the mask names the fields that count.
inline constexpr DWORD CFM_BOLD = 0x00000001;
inline constexpr DWORD CFM_ITALIC = 0x00000002;
inline constexpr DWORD CFM_UNDERLINE = 0x00000004;
inline constexpr DWORD CFM_STRIKEOUT = 0x00000008;
inline constexpr DWORD CFM_PROTECTED = 0x00000010;
inline constexpr DWORD CFM_BACKCOLOR = 0x04000000;
inline constexpr DWORD CFM_CHARSET = 0x08000000;
inline constexpr DWORD CFM_OFFSET = 0x10000000;
inline constexpr DWORD CFM_FACE = 0x20000000;
inline constexpr DWORD CFM_COLOR = 0x40000000;
inline constexpr DWORD CFM_SIZE = 0x80000000;
inline constexpr DWORD CFE_BOLD = 0x00000001;
inline constexpr DWORD CFE_ITALIC = 0x00000002;
inline constexpr DWORD CFE_UNDERLINE = 0x00000004;
inline constexpr DWORD CFE_STRIKEOUT = 0x00000008;
inline constexpr DWORD CFE_PROTECTED = 0x00000010;
inline constexpr DWORD CFE_AUTOBACKCOLOR = CFM_BACKCOLOR;
inline constexpr DWORD CFE_AUTOCOLOR = CFM_COLOR;
// Which text a character format is for.
inline constexpr WPARAM SCF_DEFAULT = 0x0000;
inline constexpr WPARAM SCF_SELECTION = 0x0001;
inline constexpr WPARAM SCF_ALL = 0x0004;

// Heights and offsets are twips; a positive offset raises the text.
struct CHARFORMATW {
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight;
    LONG yOffset;
    COLORREF crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    wchar_t szFaceName[32];
};

struct CHARFORMAT2W : CHARFORMATW {
    WORD wWeight;
    SHORT sSpacing;
    COLORREF crBackColor;
    DWORD lcid;
    DWORD dwReserved;
    SHORT sStyle;
    WORD wKerning;
    BYTE bUnderlineType;
    BYTE bAnimation;
    BYTE bRevAuthor;
    BYTE bUnderlineColor;
};
using CHARFORMAT = CHARFORMATW;
using CHARFORMAT2 = CHARFORMAT2W;

// A range of character positions: every paragraph end counts as one
// character, a picture as one. cpMax -1 is the end of the text.
struct CHARRANGE {
    LONG cpMin;
    LONG cpMax;
};

// What EM_FORMATRANGE lays out and where: `rc` is the rectangle the text
// fills, in twips of the target device (its logical units at its pixels an
// inch, 1440 twips an inch). The control lays out on hdcTarget, draws on
// hdc in its logical coordinates, so through its mapping, and gives back in
// rc.bottom where the last line it took ends. rcPage is not used.
struct FORMATRANGE {
    HDC hdc;
    HDC hdcTarget;
    RECT rc;
    RECT rcPage;
    CHARRANGE chrg;
};

inline constexpr UINT EM_EXGETSEL = WM_USER + 52;
inline constexpr UINT EM_EXSETSEL = WM_USER + 55;
inline constexpr UINT EM_FORMATRANGE = WM_USER + 57;
inline constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
inline constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
inline constexpr UINT EM_STREAMIN = WM_USER + 73;
inline constexpr UINT EM_STREAMOUT = WM_USER + 74;

class TRESK_API CRichEditCtrl : public CWnd {
public:
    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Replaces the content by what the callback gives; the characters read,
    // 0 when the format is not one of the above or the callback failed.
    LONG StreamIn(int nFormat, EDITSTREAM& es);
    // Hands the content to the callback; the characters written.
    LONG StreamOut(int nFormat, EDITSTREAM& es);
    // The length of the plain text ("\r\n" between paragraphs).
    LONG GetTextLength() const;
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    // The format of text that has none of its own, as plain text streamed in.
    BOOL SetDefaultCharFormat(CHARFORMAT& cf);
    DWORD GetDefaultCharFormat(CHARFORMAT& cf) const;
    // Lays the range out in whole lines, as many as fit the rectangle's
    // height (the first one always), and draws them when `bDisplay` is set;
    // the position after the last line taken (at most cpMax); 0, with nothing
    // taken (rc.bottom at rc.top), for unknown device contexts. A null
    // range, which asks to forget earlier layouts, gives 0: the control
    // keeps none between calls.
    long FormatRange(FORMATRANGE* pfr, BOOL bDisplay = TRUE);
    // The selection; cpMin equals cpMax at a caret without selection. A
    // range of 0 to -1 selects all; a position past the end means the end.
    void GetSel(CHARRANGE& cr) const;
    void SetSel(CHARRANGE& cr);
    void SetSel(LONG nStartChar, LONG nEndChar);
    // The selection onto the clipboard as RTF and as plain text; the
    // clipboard's RTF (else its plain text) in place of the selection.
    void Copy();
    void Paste();
};
