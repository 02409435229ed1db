// advMessageBox and advInputBox: the library's message boxes. They build
// their template in memory, translate the standard button captions, take
// button captions of the caller's, an optional check box and an optional
// input field, size the box to its texts and ignore a key released within
// 300 ms of the box arming its default button (a key the user held before
// the box appeared). They run under the library's module state and show the
// box modally; texts and captions are shown as given, not translated.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/system/MessageSink.h>

class CFont;
class CWnd;

// The id of the pressed button (IDOK, IDYES, ...), for caller-given buttons
// (`buttons` split at ';', used when `type` names no button set of two or
// more buttons) its index from 0; -1 when the box cannot be built. The owner
// is `pParent`, else the thread's main window, while it is enabled. With
// `checkText` the box shows a check box whose state `pCheck` gives and gets
// back when a button ends the box.
TRESK_API int advMessageBox(const wchar_t* text, const wchar_t* buttons, UINT type, const wchar_t* caption,
                            const wchar_t* checkText, int* pCheck, CWnd* pParent);
TRESK_API int advMessageBox(const wchar_t* text, const wchar_t* buttons, UINT type, const wchar_t* caption,
                            const wchar_t* checkText, int* pCheck);
TRESK_API int advMessageBox(const wchar_t* text, UINT type, const wchar_t* caption);
// The text is the string resource `textId` of the resources current at the
// call, translated through the translation manager.
TRESK_API int advMessageBox(UINT textId, UINT type, const wchar_t* caption);
// A box with an input field showing `value`; the entered text is written
// back when a button or Enter ends the box. Enter in the field ends it with
// IDOK whatever the buttons.
TRESK_API int advInputBox(const wchar_t* text, UINT type, const wchar_t* caption, CString& value);

namespace AdvMsgBox {

// The font of later boxes; the caller keeps it alive while boxes may
// appear. Without one, boxes use the stock DEFAULT_GUI_FONT.
TRESK_API void SetFont(const CFont* font);

}  // namespace AdvMsgBox
