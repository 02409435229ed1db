// The shell's folder browser in its structure form: the user picks a
// folder, the caller's callback hears of the browser's events and may talk
// to the browser's window (set the selection, the status text). The browser
// shown is Qt's own directory dialog (not the desktop's), so it also runs
// offscreen; tests answer it headless through a chooser.
#pragma once

#include <functional>
#include <string>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

// A folder the browser names: one with a file-system path, or a virtual one
// that has only a display name. Made by the browser, freed with ILFree.
struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;
using PCIDLIST_ABSOLUTE = const ITEMIDLIST*;
// The browser hands out no interfaces in this edition; the type is named for
// the callback's event.
struct IUnknown;

using BFFCALLBACK = int (*)(HWND browser, UINT event, LPARAM lParam, LPARAM data);

struct BROWSEINFOW {
    HWND hwndOwner;
    PCIDLIST_ABSOLUTE pidlRoot;
    // Receives the chosen folder's display name (MAX_PATH characters).
    wchar_t* pszDisplayName;
    const wchar_t* lpszTitle;
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam;
    int iImage;
};
using LPBROWSEINFOW = BROWSEINFOW*;

inline constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
inline constexpr UINT BIF_STATUSTEXT = 0x0004;
inline constexpr UINT BIF_EDITBOX = 0x0010;
inline constexpr UINT BIF_VALIDATE = 0x0020;
inline constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;

// Events of the callback.
inline constexpr UINT BFFM_INITIALIZED = 1;
inline constexpr UINT BFFM_SELCHANGED = 2;
inline constexpr UINT BFFM_VALIDATEFAILEDW = 4;
inline constexpr UINT BFFM_IUNKNOWN = 5;
// Messages to the browser's window: the selection (wParam TRUE: lParam is a
// path, else an item) and the status text.
inline constexpr UINT BFFM_SETSTATUSTEXTW = 0x0468;
inline constexpr UINT BFFM_SETSELECTIONW = 0x0467;

inline constexpr int MAX_PATH = 260;

// Runs the browser: the chosen folder, or null when the user cancelled.
TRESK_API PIDLIST_ABSOLUTE SHBrowseForFolderW(BROWSEINFOW* info);
// Copies the folder's path into `path` (MAX_PATH characters). FALSE, with an
// empty text, for a virtual folder and for a path too long for the buffer.
TRESK_API BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE item, wchar_t* path);
TRESK_API void ILFree(LPITEMIDLIST item);

namespace tresk::ui {

// A running browser as a chooser sees it.
class TRESK_TESTABLE FolderBrowserSession {
public:
    virtual ~FolderBrowserSession() = default;
    // The browser's window, which the callback talks to.
    virtual HWND Window() const = 0;
    // The folder the browser was told to select; empty when none.
    virtual const std::wstring& RequestedSelection() const = 0;
    virtual const std::wstring& StatusText() const = 0;
    // The user selects a folder with a file-system path, or a virtual folder
    // (one with only a display name).
    virtual void Select(const std::wstring& path) = 0;
    virtual void SelectVirtualFolder(const std::wstring& displayName) = 0;
    // The user typed a name that is no folder: whether the browser stays
    // open (the callback's answer).
    virtual bool TypeInvalidName(const std::wstring& text) = 0;
};

// Answers folder browsers instead of the user: true for OK with the current
// selection, false for Cancel.
using FolderBrowserChooser = std::function<bool(FolderBrowserSession&)>;
TRESK_TESTABLE FolderBrowserChooser SetFolderBrowserChooser(FolderBrowserChooser chooser);

}  // namespace tresk::ui
