// kovStrUtil: the library's static text functions: search and comparison
// without regard to case, natural comparison, wildcard matching, replacement,
// sub-strings, numeric filters, the fields of a separated-field record, the
// size of a multi-line text, and reading and writing whole text files.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedArrays.h>
#include <tresk/platform/base/TypedLists.h>
#include <tresk/platform/base/Types.h>

class CDC;
class CSize;

class TRESK_API kovStrUtil {
public:
    virtual void preventInstances() = 0;

    // Search and comparison. The functions named NoCase fold A to Z, U+00C0 to
    // U+00DE and U+0410 to U+042F to the characters 32 above them and nothing
    // else.
    static bool IsEmpty(const wchar_t* text);
    static wchar_t GetLastChar(const CString& text);
    static bool BeginsWith(const wchar_t* text, const wchar_t* prefix, bool caseSensitive);
    static bool EndsWith(const wchar_t* text, const wchar_t* suffix, bool caseSensitive);
    static const wchar_t* FindNoCase(const wchar_t* text, const wchar_t* find);
    static int FindIndexNoCase(const CString& text, const wchar_t* find, int start);
    static bool ContainsNoCase(const wchar_t* text, const wchar_t* find);
    // Natural order: digit runs at the first difference compare as numbers.
    static int CompareAlphaNumerical(const CString& a, const CString& b);

    // '*' matches any run of characters and '?' any one character. Without
    // regard to case only A to Z fold, as in the C runtime's default locale.
    static bool MatchesWildcardPattern(const wchar_t* text, const wchar_t* pattern, bool caseSensitive);
    // With `wholeText` false the pattern may match inside the text; `matched`
    // receives the characters of the text that matched (empty when none did).
    static bool MatchesWildcardPattern(CString& matched, const wchar_t* text, const wchar_t* pattern,
                                       bool caseSensitive, bool wholeText);

    // Replacement and sub-strings.
    static int ReplaceNoCase(CString& text, const wchar_t* find, const wchar_t* replacement);
    static CString GetReplacedText(const CString& text, const wchar_t* find, const wchar_t* replacement,
                                   bool caseSensitive);
    static CString SubStrLeftFromFirstOccurence(const CString& text, wchar_t c);
    static CString SubStrLeftFromLastOccurence(const CString& text, wchar_t c);
    static CString SubStrRightFromFirstOccurence(const CString& text, wchar_t c);
    static CString SubStrRightFromLastOccurence(const CString& text, wchar_t c);
    static CString removeAllNumeric(const CString& text);
    static CString removeAllNonNumeric(const CString& text);
    // A decorated function name of the 32-bit narrow build in the form of the
    // 64-bit wide build, in the ANSI code page.
    static CStringA translateDecoratedName(const CString& name);

    // The next name of an alphabetic series: 'a' -> 'b', 'z' -> 'za', 'X1' -> 'X1a'.
    static CString IncStr(const wchar_t* text);
    // Size of a text of one or more lines (split at LF) drawn in `dc`; 0 when
    // it cannot be measured, 1 on success.
    static int GetTextExtentPoint32W(CDC* dc, const wchar_t* text, CSize& size);

    // Fields of separated-field records, counted from 1, read and written
    // through kovSubStrUtil's shared instance.
    static bool NextIsBreak(const wchar_t* text);
    static CString GetSubStr(const wchar_t* record, LONG n, wchar_t separator);
    static CString GetSubStr(const wchar_t* record, LONG n, const wchar_t* separator);
    static void SetSubStr(CString& record, LONG n, wchar_t separator, const wchar_t* value);
    static void SetSubStr(CString& record, LONG n, const wchar_t* separator, const wchar_t* value);
    // Appends the pieces of `text` between occurrences of `separator`; an
    // empty piece after the last separator is left out.
    static void separatedStringToArray(CString separator, CString text, CStringArray& pieces);

    // Text files (StrUtilTextFiles.cpp): whole files read into a text, with
    // the encoding taken from a byte-order mark, a code page or the bytes
    // themselves; texts and lists of lines written in a chosen encoding;
    // optionally the data-file scrambling on top. Readers fail only when the
    // file cannot be read or its code page (when no byte-order mark decides)
    // has no converter, and then leave the text or buffer as it was; a
    // buffer is allocated with new[] and terminated. Writers leave the file
    // untouched for a code page they do not accept.
    static bool readStringBufferFromFile(wchar_t*& buffer, const CString& path, unsigned int codePage,
                                         bool scrambled);
    static bool readStringBufferFromFile(CString& text, const CString& path, unsigned int codePage,
                                         bool scrambled);
    static bool readStringFromFileAuto(CString& text, const wchar_t* path, bool scrambled);
    // Empties `lines`, then adds the lines of the file.
    static bool readStringlistFromFile(CStringList& lines, const CString& path, unsigned int codePage,
                                       bool scrambled);
    // Appends the lines of the file to `lines`.
    static bool readStringlistFromFileAuto(CStringList& lines, const wchar_t* path, bool scrambled);
    // Whether the file starts with a byte-order mark and holds at least three bytes.
    static bool isUnicodeFile(const CString& path, bool scrambled);
    static bool writeStringBufferToFile(const CString& text, const CString& path, bool unicode,
                                        unsigned int codePage, bool scrambled);
    static bool writeStringlistToFile(CStringList& lines, const CString& path, unsigned int codePage);
    static void writeStringlistToFile(CStringList& lines, const CString& path, unsigned int codePage,
                                      bool scrambled);
    static bool appendStringlistToFile(CStringList& lines, const CString& path, unsigned int codePage);
};
