// The system's open-file dialog in its structure form: the chosen file, or
// with multiple selection the folder and the names, written into the
// caller's buffer (never beyond nMaxFile characters). The dialog is Qt's own
// (not the desktop's), so it also runs offscreen; tests answer it headless
// through a chooser.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;
inline constexpr DWORD OFN_ENABLESIZING = 0x00800000;

// CommDlgExtendedError: the dialog could not be shown; the buffer cannot
// hold the selection (its first character then holds the size needed).
inline constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    // Pairs of a description and its patterns ("*.txt;*.csv"), each ended by
    // a NUL, the list by a second NUL.
    const wchar_t* lpstrFilter;
    wchar_t* lpstrCustomFilter;
    DWORD nMaxCustFilter;
    // The filter shown first, from 1.
    DWORD nFilterIndex;
    // In: the initial file name; out: the choice.
    wchar_t* lpstrFile;
    DWORD nMaxFile;
    wchar_t* lpstrFileTitle;
    DWORD nMaxFileTitle;
    const wchar_t* lpstrInitialDir;
    const wchar_t* lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    const wchar_t* lpstrDefExt;
    LPARAM lCustData;
    void* lpfnHook;
    const wchar_t* lpTemplateName;
    void* pvReserved;
    DWORD dwReserved;
    DWORD FlagsEx;
};
using LPOPENFILENAMEW = OPENFILENAMEW*;

// Shows the open-file dialog. TRUE when the user chose files and they were
// written into lpstrFile: one file as its full path; with
// OFN_ALLOWMULTISELECT and several files, the folder, then each name, each
// ended by a NUL, the list by a second NUL. FALSE when the user cancelled
// (CommDlgExtendedError 0) or the choice does not fit (FNERR_BUFFERTOOSMALL).
TRESK_API BOOL GetOpenFileNameW(OPENFILENAMEW* ofn);
// The reason the last common dialog of the thread returned FALSE; 0 when the
// user cancelled.
TRESK_API DWORD CommDlgExtendedError();

namespace tresk::ui {

// What an open-file dialog asks the user.
struct FileDialogRequest {
    std::wstring title;
    std::wstring initialFolder;
    std::wstring initialName;
    // Qt's filters ("Text (*.txt)"), and the one shown first.
    std::vector<std::wstring> filters;
    std::size_t filterIndex = 0;
    bool multiple = false;
};

// Answers file dialogs instead of the user: the chosen absolute paths, or
// nothing for Cancel.
using FileDialogChooser = std::function<std::optional<std::vector<std::wstring>>(const FileDialogRequest&)>;
// Installs a chooser (an empty one shows the dialog again) and returns the
// one installed before.
TRESK_TESTABLE FileDialogChooser SetFileDialogChooser(FileDialogChooser chooser);

// The filters of a filter list in OPENFILENAMEW's form, as Qt writes them.
TRESK_TESTABLE std::vector<std::wstring> FileDialogFilters(const wchar_t* filterList);

// Remembers the outcome of a common dialog for CommDlgExtendedError.
void SetCommonDialogError(DWORD error);

}  // namespace tresk::ui
