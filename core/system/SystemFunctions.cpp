// The texts, error report and clipboard text of the system functions.
#include <tresk/core/system/SystemFunctions.h>

#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/window/Clipboard.h>

int ReadTaggedString(const CString& text, const CString& tag, CString& value) {
    value.Empty();
    const CString opening = L"<" + tag + L">";
    const CString closing = L"</" + tag + L">";
    const int open = text.Find(opening);
    const int close = text.Find(closing);
    if (open < 0 || close < 0) return 0;
    const int start = open + opening.GetLength();
    if (close > start) value = text.Mid(start, close - start);
    return 1;
}

CString FormatFileSize(long long bytes) {
    constexpr long long kKilo = 1024, kMega = kKilo * 1024, kGiga = kMega * 1024;
    if (bytes < 0) bytes = 0;
    CString text;
    if (bytes < kKilo) {
        text.Format(L"%lld %s", bytes, L"Bytes");
    } else if (bytes < kMega) {
        text.Format(L"%.1f %s", static_cast<double>(bytes) / kKilo, tresk::TranslateLibraryText("@Kilobyte@KB"));
    } else if (bytes < kGiga) {
        text.Format(L"%.1f %s", static_cast<double>(bytes) / kMega, tresk::TranslateLibraryText("@Megabyte@MB"));
    } else {
        text.Format(L"%.1f %s", static_cast<double>(bytes) / kGiga, tresk::TranslateLibraryText("@Gigabyte@GB"));
    }
    return text;
}

CString TickCountToHMS(DWORD milliseconds) {
    const DWORD seconds = milliseconds / 1000;
    CString text;
    text.Format(L"%u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

CString FormatSystemMessage(DWORD code) { return CString(std::wstring_view(tresk::errors::SystemErrorText(code))); }

CString FormatFileLineMessage(const wchar_t* message, const wchar_t* file, int line) {
    CString text;
    text.Format(L"%s\nFile: %s\nLine: %ld", message ? message : L"", file ? file : L"", line);
    return text;
}

void ReportError(const wchar_t* message, const char* file, int line) {
    CString text;
    text.Format(L"Error: %s\nFile: %s\nLine: %u", message ? message : L"", CString(file ? file : ""), line);
    tresk::messages::ShowBox(text, MB_OK | MB_ICONERROR);
}

int WriteTextToClipboard(HWND owner, const CString& text) { return tresk::clipboard::SetText(owner, text) ? 1 : 0; }
