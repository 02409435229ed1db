// Fuzz target for the path algebra and the wildcard matchers: splitting,
// normalising, joining, relative and completed paths on any text, and on
// paths built from well-formed components the round trips they promise
// (a relative path leads back to its path, completing a name and taking
// the completion off again gives the name). Wildcard matching is compared
// with the C library's fnmatch where the two follow the same rules: the
// string utilities' patterns case-sensitively, or on ASCII texts without
// regard to case; the file-name patterns on ASCII patterns of literals and
// '*' only (their fold, and the other, is the library's own).
//
// Input: one option byte, then either two or three texts (UTF-8) separated
// by line feeds, or (option bit 0x80) component bytes that build paths.
#include <fnmatch.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <tresk/core/files/DirPath.h>
#include <tresk/core/files/FilePath.h>
#include <tresk/core/files/Path.h>
#include <tresk/core/files/PathFunctions.h>
#include <tresk/core/files/PathSplit.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/platform/base/Characters.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/FileNamePattern.h>

#include "FuzzInput.h"

namespace {

using tresk::fuzzing::FuzzInput;

[[noreturn]] void Fail(const char* what, const CString& a = CString(), const CString& b = CString()) {
    std::fprintf(stderr, "paths fuzz: %s\n  \"%s\"\n  \"%s\"\n", what, tresk::codepage::ToUtf8(a.View()).c_str(),
                 tresk::codepage::ToUtf8(b.View()).c_str());
    std::abort();
}

bool HasWhiteSpace(const CString& text) {
    for (const wchar_t c : text.View()) {
        if (tresk::text::IsSpace(c)) return true;
    }
    return false;
}

bool IsAscii(std::wstring_view text) {
    for (const wchar_t c : text) {
        if (c >= 0x80) return false;
    }
    return true;
}

// Splitting and normalising any text.
void CheckOnePath(const CString& path) {
    const CFilePath file(path);
    const CString forward = tresk::paths::WithForwardSlashes(path);
    const tresk::paths::PathParts parts = tresk::paths::SplitPath(forward);
    if (parts.drive + parts.folder + parts.name + parts.extension != forward) Fail("the parts are not the path", path);
    if (file.GetDirPath() + file.GetFileName() != forward) Fail("folder and file name are not the path", path);
    if (file.GetShortFileName() + parts.extension != file.GetFileName()) Fail("name and extension differ", path);
    if (!file.GetFileExt().IsEmpty() && file.GetFileExt()[0] == L'.') Fail("the extension keeps a dot", path);
    if (file.IsUNC() && !file.IsAbsolute()) Fail("a UNC path is not absolute", path);
    if (file.IsUNC() != !file.GetHost().IsEmpty()) Fail("a host without UNC", path);

    const CFilePath normalised = file.Normalized();
    if (normalised.Find(L'\\') >= 0) Fail("a normalised path keeps '\\'", path, normalised);
    if (normalised.GetLength() > path.GetLength()) Fail("normalising made the path longer", path, normalised);
    if (!HasWhiteSpace(path)) {
        if (normalised.Normalized() != normalised) Fail("normalising twice changed the path", path, normalised);
        if (!file.IsEqual(normalised) || !CDirPath(path).IsEqual(normalised)) {
            Fail("a path differs from its normalised form", path, normalised);
        }
    }
    CDirPath folder(path);
    folder.GetDirName();
    folder.GetParentDirPath();
    folder.Trimmed();
    GetShortFileName(path);
}

void CheckTwoPaths(const CString& a, const CString& b, const CString& third) {
    if (CDirPath(a).IsEqual(b) != CDirPath(b).IsEqual(a)) Fail("folder equality is not symmetric", a, b);
    if (CFilePath(a).IsEqual(b) != CFilePath(b).IsEqual(a)) Fail("file equality is not symmetric", a, b);

    const CString joined = Path::AppendPath(a, b);
    const CString left = tresk::paths::WithForwardSlashes(a);
    const CString right = tresk::paths::WithForwardSlashes(b);
    if (!a.IsEmpty() && !b.IsEmpty()) {
        const int length = left.GetLength() + right.GetLength();
        if (joined.Left(left.GetLength()) != left) Fail("a join does not start with its base", a, joined);
        if (joined.GetLength() < length - 1 || joined.GetLength() > length + 1) Fail("a join's length", a, joined);
    } else if (joined != (a.IsEmpty() ? right : left)) {
        Fail("a join with an empty side", a, joined);
    }

    const CString relative = CalcRelativePath(a, b);
    // (A component may look like a drive, "x:", but none starts at a root.)
    if (relative != a && !relative.IsEmpty() && tresk::paths::IsSeparator(relative[0])) {
        Fail("a relative path starts at a root", a, relative);
    }
    CompleteFilePath(CFilePath(a), CDirPath(b), third);
    UnCompleteFilePath(CFilePath(a), CDirPath(b), third);
    CFilePath changed(a);
    changed.SetFileExt(third);
    changed.SetShortFileName(third);
    changed.SetFileName(third);
    changed.SetDirPath(CDirPath(b));
}

// Paths of well-formed components under a drive, where the round trips hold.
const wchar_t* const kNames[8] = {L"a", L"B", L"c1", L"Dd.e", L"x.y.z", L"Gr\u00F6\u00DFe", L"\u041F\u0430\u043F", L"n_2"};
const wchar_t* const kRoots[4] = {L"C:/", L"c:\\", L"D:/", L"C:"};

CString BuildPath(FuzzInput& input, int root) {
    CString path(kRoots[root]);
    const int count = input.Byte() % 6;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t byte = input.Byte();
        if (i > 0 || path.Right(1) == L":") path += (byte & 0x80) ? L'\\' : L'/';
        path += kNames[byte % 8];
    }
    return path;
}

void CheckBuiltPaths(FuzzInput input) {
    const std::uint8_t roots = input.Byte();
    const CString path = BuildPath(input, roots % 3);
    const CString base = BuildPath(input, (roots >> 2) % 3);
    const std::uint8_t extra = input.Byte();
    const CString name = kNames[extra % 8];
    const CString ext = kNames[(extra >> 3) % 8];

    const CString relative = CalcRelativePath(path, base);
    if (relative != path) {
        const CFilePath back = CFilePath(Path::AppendPath(base, relative)).Normalized();
        if (!back.IsEqual(path) && !CDirPath(back).IsEqual(path)) Fail("a relative path leads elsewhere", path, back);
    }
    // A bare name without extension, completed into a folder and taken out again.
    if (name.Find(L'.') < 0 && ext.Find(L'.') < 0) {
        const CFilePath completed = CompleteFilePath(CFilePath(name), CDirPath(base), ext);
        if (UnCompleteFilePath(completed, CDirPath(base), ext) != name) Fail("completing is not undone", name, completed);
    }
    CFilePath changed(path);
    if (ext.Find(L'.') < 0) {
        changed.SetFileExt(ext);
        if (changed.GetFileExt() != ext) Fail("the extension set is not the extension", path, changed);
    }
    if (name.Find(L'.') < 0) {
        const CString extension = changed.GetFileExt();
        changed.SetShortFileName(name);
        if (changed.GetShortFileName() != name || changed.GetFileExt() != extension) {
            Fail("the name set is not the name", path, changed);
        }
    }
}

// fnmatch tries every place for every '*', so it is asked only where that
// stays cheap.
bool FnmatchIsCheap(std::wstring_view text, std::wstring_view pattern) {
    return text.size() <= 128 && std::count(pattern.begin(), pattern.end(), L'*') <= 3;
}

// fnmatch in the "C" locale, one byte a character: ASCII stands for itself
// and each other character of the two texts gets a byte of its own from 0x80
// on (when there are too many, nothing is compared). The "C" locale folds
// only A to Z, like the wildcards' fold on ASCII.
class ByteMatcher {
public:
    bool Encode(std::wstring_view text, std::string& bytes) {
        for (const wchar_t c : text) {
            if (c < 0x80) {
                bytes += static_cast<char>(c);
                continue;
            }
            const std::size_t known = m_others.find(c);
            if (known == std::wstring::npos && m_others.size() == 128) return false;
            if (known == std::wstring::npos) m_others += c;
            bytes += static_cast<char>(0x80 + (known == std::wstring::npos ? m_others.size() - 1 : known));
        }
        return true;
    }

    // -1 when the texts have too many different characters.
    int Matches(std::wstring_view pattern, std::wstring_view text, int flags) {
        std::string patternBytes, textBytes;
        if (!Encode(pattern, patternBytes) || !Encode(text, textBytes)) return -1;
        return ::fnmatch(patternBytes.c_str(), textBytes.c_str(), flags | FNM_NOESCAPE) == 0 ? 1 : 0;
    }

private:
    std::wstring m_others;
};

void CheckStringWildcards(const std::wstring& text, const std::wstring& pattern, bool caseSensitive) {
    const bool whole = kovStrUtil::MatchesWildcardPattern(text.c_str(), pattern.c_str(), caseSensitive);
    CString matched;
    if (kovStrUtil::MatchesWildcardPattern(matched, text.c_str(), pattern.c_str(), caseSensitive, true) != whole ||
        matched.View() != (whole ? text : std::wstring())) {
        Fail("the two whole-text forms differ", CString(std::wstring_view(text)), CString(std::wstring_view(pattern)));
    }
    const bool inside = kovStrUtil::MatchesWildcardPattern(matched, text.c_str(), pattern.c_str(), caseSensitive, false);
    if (inside && (matched.IsEmpty() || text.find(matched.View()) == std::wstring::npos)) {
        Fail("a match inside is no part of the text", CString(std::wstring_view(text)), matched);
    }
    if (whole && !text.empty() && !pattern.empty() && !inside) {
        Fail("a whole match is no match inside", CString(std::wstring_view(text)), CString(std::wstring_view(pattern)));
    }
    if (pattern.find(L'[') != std::wstring::npos || (!caseSensitive && !(IsAscii(text) && IsAscii(pattern))) ||
        !FnmatchIsCheap(text, pattern)) {
        return;
    }
    const int flags = caseSensitive ? 0 : FNM_CASEFOLD;
    ByteMatcher reference;
    const int expected = reference.Matches(pattern, text, flags);
    if (expected < 0) return;
    if (whole != (expected == 1)) {
        Fail(whole ? "matches where fnmatch does not" : "no match where fnmatch matches",
             CString(std::wstring_view(text)), CString(std::wstring_view(pattern)));
    }
    if (inside && reference.Matches(pattern, matched.View(), flags) != 1) Fail("fnmatch refuses the match inside", matched);
    // Short texts: no part of the text matches when none was found.
    if (!inside && text.size() <= 24) {
        for (std::size_t start = 0; start < text.size(); ++start) {
            for (std::size_t end = start + 1; end <= text.size(); ++end) {
                if (reference.Matches(pattern, std::wstring_view(text).substr(start, end - start), flags) == 1) {
                    Fail("a part of the text matches", CString(std::wstring_view(text)),
                         CString(std::wstring_view(pattern)));
                }
            }
        }
    }
}

void CheckFileNamePattern(const std::wstring& name, const std::wstring& pattern) {
    const bool matches = tresk::files::MatchesFileNamePattern(name, pattern);
    if (pattern.empty() || pattern.find_first_of(L".?[") != std::wstring::npos || !IsAscii(name) || !IsAscii(pattern) ||
        !FnmatchIsCheap(name, pattern)) {
        return;
    }
    if (matches != (ByteMatcher().Matches(pattern, name, FNM_CASEFOLD) == 1)) {
        Fail("a file name pattern differs from fnmatch", CString(std::wstring_view(name)),
             CString(std::wstring_view(pattern)));
    }
}

// A text of the input, cut at a NUL as the terminated forms would cut it.
CString Terminated(const std::wstring& text) { return CString(text.c_str()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint8_t options = input.Byte();
    if (options & 0x80) {
        CheckBuiltPaths(input);
        return 0;
    }
    const CString first = Terminated(input.Text('\n'));
    const CString second = Terminated(input.Text('\n'));
    const CString third = Terminated(input.Text('\n'));
    CheckOnePath(first);
    CheckTwoPaths(first, second, third);
    CheckStringWildcards(first.Str(), second.Str(), (options & 1) != 0);
    CheckFileNamePattern(first.Str(), second.Str());
    return 0;
}
