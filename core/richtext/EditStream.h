// EditStream: texts into and out of rich-edit controls, as RTF or plain text
// in the ANSI code page, RTF turned into plain text, and the character format
// of a default font.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/controls/RichEditCtrl.h>

namespace EditStream {

// Replaces the control's content by `text`: RTF when it begins with exactly
// "{\rtf", plain text otherwise; the text goes in in the ANSI code page. The
// control is unmodified afterwards.
TRESK_API void SetCtrlText(CRichEditCtrl& control, const CString& text);
// The control's content in the stream format `format` (SF_TEXT or SF_RTF),
// read as ANSI text up to its first zero byte; empty when the control holds
// no text.
TRESK_API void GetCtrlText(CRichEditCtrl& control, CString& text, int format);
// The plain text of `rtf`, through a hidden rich-edit control of the calling
// thread's main window; `text` stays as it was when there is none.
TRESK_API void GetPlainText(const CString& rtf, CString& text);
// Fills in a default font: mask 0xF000001F, the automatic colour and no other
// effect, 10 points (200 twips), colour 0, character set and pitch 0, the
// face (at most 31 characters). The other fields stay as they were.
TRESK_API void GetDefaultFont(CHARFORMAT2W& format, const wchar_t* faceName);

}  // namespace EditStream
