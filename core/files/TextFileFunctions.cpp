// getCleanedFilePath and KovenaReadLine.
#include <tresk/core/files/TextFileFunctions.h>

// Makes a path usable as a file name, and steps through a text in memory line by line. The two
// functions share no state. The reader remembers its place only in the caller's cursor, which must
// go on pointing into the same text from call to call.
CString getCleanedFilePath(CString path, wchar_t replacement) {
    path.Replace(L'\\', L'/');
    for (const wchar_t c : {L'|', L'*', L'?', L'"', L'<', L'>'}) path.Replace(c, replacement);
    const int slash = path.ReverseFind(L'/');
    CString folder = path.Left(slash + 1);
    CString name = path.Mid(slash + 1);
    // Done on the name alone so that a drive's colon survives: with '_', "C:\a:b" becomes
    // "C:/a_b".
    name.Replace(L':', replacement);
    return folder + name;
}

int KovenaReadLine(CString& line, const CString& text, wchar_t*& cursor) {
    line.Empty();
    const wchar_t* start = text.GetString();
    const wchar_t* end = start + text.GetLength();
    if (!cursor) cursor = const_cast<wchar_t*>(start);
    if (cursor < start || cursor >= end) return 0;
    const wchar_t* position = cursor;
    const wchar_t* lineEnd = position;
    while (lineEnd < end && *lineEnd != L'\r' && *lineEnd != L'\n') ++lineEnd;
    const wchar_t* next = lineEnd;
    if (next < end) {
        const wchar_t first = *next++;
        // Only a differing second character joins the line end, so LF LF still yields an empty
        // line.
        if (next < end && (*next == L'\r' || *next == L'\n') && *next != first) ++next;
    }
    while (position < lineEnd && (*position == L'\t' || *position == L' ')) ++position;
    line = CString(position, static_cast<int>(lineEnd - position));
    cursor = const_cast<wchar_t*>(next);
    return 1;
}
