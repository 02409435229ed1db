// LoadIcons: a window's small and big icon from an icon file or a module.
#include <tresk/core/system/SystemFunctions.h>

#include <string>

#include <tresk/platform/system/Files.h>
#include <tresk/platform/ui/controls/Static.h>
#include <tresk/platform/ui/gdi/Icons.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace {

// Gives a window its small (16) and big (32) icon, from an icon file when one exists and otherwise
// from a module's resource. LoadIcons picks the source and asks LoadIcon for each size, and
// SetIcons hands the handles to the window. When the sized load of the small icon fails, one
// fallback icon fills both slots.
constexpr int kSmallSize = 16;
constexpr int kBigSize = 32;

void SetIcons(CWnd& window, HICON small, HICON big) {
    window.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    // Without a big icon the window keeps the one it had; sending a null handle would remove it.
    if (big) window.SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
}

HICON LoadIcon(HINSTANCE module, const wchar_t* name, int size, UINT flags) {
    return static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, size, size, flags));
}

}  // namespace

void LoadIcons(CWnd* window, HINSTANCE module, const wchar_t* resourceName, const wchar_t* iconFile) {
    if (!window) return;
    if (iconFile && *iconFile && tresk::files::Exists(iconFile)) {
        if (const HICON small = LoadIcon(nullptr, iconFile, kSmallSize, LR_LOADFROMFILE)) {
            SetIcons(*window, small, LoadIcon(nullptr, iconFile, kBigSize, LR_LOADFROMFILE));
            return;
        }
        std::wstring path(iconFile);
        WORD index = 0;
        // Reached when the file exists but does not load as an icon, for example a program.
        if (const HICON associated = ExtractAssociatedIconW(nullptr, path.data(), &index)) {
            SetIcons(*window, associated, associated);
        }
        // An existing file ends the search, even when it gave no icon: the module is not tried.
        return;
    }
    if (const HICON small = LoadIcon(module, resourceName, kSmallSize, LR_DEFAULTCOLOR)) {
        SetIcons(*window, small, LoadIcon(module, resourceName, kBigSize, LR_DEFAULTCOLOR));
    } else if (const HICON icon = LoadIconW(module, resourceName)) {
        SetIcons(*window, icon, icon);
    }
}
