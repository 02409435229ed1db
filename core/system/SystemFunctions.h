// Free functions at the edges of the family's programs: a tagged value of a
// text, file sizes, elapsed times, system error texts and source-position
// messages, error reports, the clipboard's text, window icons and the
// support mail.
#pragma once

#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class CWnd;

// 1 and the text between "<tag>" and "</tag>" when both occur (the closing
// tag is looked for from the start; one before the end of the opening tag
// gives an empty value); 0 and an empty value otherwise.
TRESK_API int ReadTaggedString(const CString& text, const CString& tag, CString& value);
// "1023 Bytes", "1.5 KB", "1.5 MB", "2.0 GB" (the units translated); a
// negative size counts as 0.
TRESK_API CString FormatFileSize(long long bytes);
// "h:mm:ss" of a number of milliseconds; the hours are not wrapped at 24.
TRESK_API CString TickCountToHMS(DWORD milliseconds);
// The system's text for an error number, empty when it has none. The texts
// of this system hold no inserts, so the further arguments are not used.
TRESK_API CString FormatSystemMessage(DWORD code);
template <typename... Inserts>
CString FormatMessageW(DWORD code, const Inserts&...) {
    return FormatSystemMessage(code);
}
// "<message>\nFile: <file>\nLine: <line>".
TRESK_API CString FormatFileLineMessage(const wchar_t* message, const wchar_t* file, int line);
// The error message box "Error: <message>\nFile: <file>\nLine: <line>"; the
// file name is a narrow text of the ANSI code page.
TRESK_API void ReportError(const wchar_t* message, const char* file, int line);
// Makes the text the clipboard's content for `owner`: non-zero when the
// clipboard took it, 0 when it could not be opened or refused the text.
TRESK_API int WriteTextToClipboard(HWND owner, const CString& text);
// Gives the window its small (16x16) and big (32x32) icon: from `iconFile`
// when it names an existing file (or, when that holds no icon, the icon the
// system associates with the file), else the icon `resourceName` of
// `module`.
TRESK_API void LoadIcons(CWnd* window, HINSTANCE module, const wchar_t* resourceName, const wchar_t* iconFile);
// Hands a support mail to the suite's mail program "Support/SendEmail" below
// the library's folder: the two texts, the file and each attachment as one
// argument each. 1 when it ran and ended with exit code 0 within 10 seconds;
// 0 otherwise, after the message "Failed to execute file.\n<program>" when it
// could not be started.
TRESK_API int SendEmail(const CString& first, const CString& second, const CFilePath& file,
                        const CArray<CFilePath, const CFilePath&>& attachments);
