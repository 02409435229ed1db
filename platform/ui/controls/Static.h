// CStatic: texts, frames, lines and icons of the system's "Static" class,
// on a QLabel. With SS_NOTIFY a static tells its parent about clicks.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/window/Wnd.h>

inline constexpr UINT STM_SETICON = 0x0170;
inline constexpr UINT STM_GETICON = 0x0171;

// The system's icons, for statics with SS_ICON and message boxes.
inline const wchar_t* const IDI_APPLICATION = reinterpret_cast<const wchar_t*>(32512);
inline const wchar_t* const IDI_HAND = reinterpret_cast<const wchar_t*>(32513);
inline const wchar_t* const IDI_QUESTION = reinterpret_cast<const wchar_t*>(32514);
inline const wchar_t* const IDI_EXCLAMATION = reinterpret_cast<const wchar_t*>(32515);
inline const wchar_t* const IDI_ASTERISK = reinterpret_cast<const wchar_t*>(32516);
inline const wchar_t* const IDI_ERROR = IDI_HAND;
inline const wchar_t* const IDI_WARNING = IDI_EXCLAMATION;
inline const wchar_t* const IDI_INFORMATION = IDI_ASTERISK;
// The system's icons for a null module; else the module's icon resource at
// the default size (see gdi/Icons.h). Null when there is none.
TRESK_API HICON LoadIconW(HINSTANCE instance, const wchar_t* name);

class TRESK_API CStatic : public CWnd {
public:
    using CWnd::Create;
    BOOL Create(const wchar_t* lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;
};
