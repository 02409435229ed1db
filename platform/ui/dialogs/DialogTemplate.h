// Dialog templates in the original platform's binary layouts: the standard
// layout (DLGTEMPLATE with DLGITEMTEMPLATE items) and the extended one, in
// 16-bit units with UTF-16 texts, read into a description of the dialog and
// its controls, and written from one.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowStyles.h>

#pragma pack(push, 2)
struct DLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
};
struct DLGITEMTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    short x;
    short y;
    short cx;
    short cy;
    WORD id;
};
#pragma pack(pop)
using LPCDLGTEMPLATE = const DLGTEMPLATE*;
using LPCDLGTEMPLATEW = const DLGTEMPLATE*;

namespace tresk::ui {

// A name that is either text or a number (a class atom, a resource id).
struct TemplateName {
    std::wstring text;
    WORD number = 0;
    bool isNumber = false;
};

struct DialogItemTemplate {
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    DWORD id = 0;
    TemplateName className;
    TemplateName title;
    std::vector<BYTE> creationData;
};

// The atoms that name the system's control classes in templates.
inline constexpr WORD kButtonAtom = 0x80;
inline constexpr WORD kEditAtom = 0x81;
inline constexpr WORD kStaticAtom = 0x82;
inline constexpr WORD kListBoxAtom = 0x83;
inline constexpr WORD kComboBoxAtom = 0x85;

// A visible child control of a class given by its atom, as a resource
// compiler writes it.
inline DialogItemTemplate ControlItem(WORD classAtom, const wchar_t* title, DWORD id, DWORD style, short x, short y,
                                      short cx, short cy) {
    DialogItemTemplate item;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.id = id;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.className = TemplateName{L"", classAtom, true};
    item.title = TemplateName{title, 0, false};
    return item;
}

struct DialogTemplate {
    bool extended = false;
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    TemplateName menu;
    TemplateName className;
    std::wstring title;
    // The font, when the style has DS_SETFONT.
    WORD pointSize = 0;
    WORD weight = 0;
    bool italic = false;
    BYTE charSet = 0;
    std::wstring typeface;
    std::vector<DialogItemTemplate> items;
};

// An extended template in 8-point "MS Shell Dlg", the font of the library's
// own dialogs, without controls yet.
inline DialogTemplate ShellDialogTemplate(DWORD style, short cx, short cy, const wchar_t* title = L"") {
    DialogTemplate dialog;
    dialog.extended = true;
    dialog.style = style;
    dialog.cx = cx;
    dialog.cy = cy;
    dialog.title = title;
    dialog.pointSize = 8;
    dialog.typeface = L"MS Shell Dlg";
    return dialog;
}

// Reads a template of at most `units.size()` units; nothing when it is cut
// short or its texts are not terminated within it.
TRESK_TESTABLE std::optional<DialogTemplate> ReadDialogTemplate(std::span<const WORD> units);
// A template in memory whose size nobody knows, as the system's indirect
// dialog functions take it: read up to what its own counts say.
TRESK_TESTABLE std::optional<DialogTemplate> ReadDialogTemplate(const DLGTEMPLATE* memory);

// The units of a template, in the extended or the standard layout (the
// latter keeps only what it can hold: 16-bit ids, no help ids, no weight).
TRESK_TESTABLE std::vector<WORD> WriteDialogTemplate(const DialogTemplate& dialog);

}  // namespace tresk::ui
