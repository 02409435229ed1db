// The folder operations of CDirPath.
#include <tresk/core/files/DirPath.h>

#include <tresk/core/files/Path.h>
#include <tresk/core/files/PathFunctions.h>
#include <tresk/core/files/PathSplit.h>
#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/Files.h>

using namespace tresk::paths;

CDirPath CDirPath::AppendSubDir(const wchar_t* part) const { return Path::AppendPath(*this, part); }

CFilePath CDirPath::AppendFile(const wchar_t* name) const { return Path::AppendPath(*this, name); }

// Trailing separators go first, because the last component of "C:/Data/Temp/" would otherwise be
// the empty text after the final '/'.
CString CDirPath::GetDirName() const { return SplitPath(WithForwardSlashes(Trimmed())).name; }

CDirPath CDirPath::GetParentDirPath() const {
    // Trimming makes "C:/a/b/" end in "b", so that dropping the last component really goes one
    // level up.
    const PathParts parts = SplitPath(WithForwardSlashes(Trimmed()));
    return parts.drive + parts.folder;
}

CDirPath CDirPath::GetDrive() const { return SplitPath(*this).drive; }

bool CDirPath::IsAbsolute() const { return IsAbsolutePath(*this); }

bool CDirPath::IsUNC() const { return IsUncPath(*this); }

bool CDirPath::IsEqual(const CString& other) const {
    // Paths that already agree apart from case need no normalising.
    if (CompareNoCase(other) == 0) return true;
    CString mine = Normalized();
    CString theirs = other;
    NormalizePath(theirs);
    // The test for an empty text avoids an index of -1.
    const auto last = [](const CString& text) { return text.IsEmpty() ? L'\0' : text[text.GetLength() - 1]; };
    // Trimming is needed only when the endings differ: "C:/a/" and "C:/a" both become "C:/a".
    // Paths with different last letters lose nothing and stay unequal.
    if (last(mine) != last(theirs)) {
        mine.TrimRight(L"\\/");
        theirs.TrimRight(L"\\/");
    }
    return mine.CompareNoCase(theirs) == 0;
}

bool CDirPath::IsWritable() const { return tresk::files::CanCreateFilesIn(View()); }

CDirPath& CDirPath::Normalize() {
    NormalizePath(*this);
    return *this;
}

CDirPath CDirPath::Normalized() const { return CDirPath(*this).Normalize(); }

CDirPath& CDirPath::Trim() {
    TrimLeft();
    // Separators and white space go in one loop because they can alternate: "C:/a/ /" loses '/', '
    // ' and '/' in turn. A path of separators alone, such as "/", ends up empty.
    while (!IsEmpty()) {
        const wchar_t last = GetAt(GetLength() - 1);
        if (!IsSeparator(last) && !tresk::text::IsSpace(last)) break;
        Delete(GetLength() - 1);
    }
    return *this;
}

CDirPath CDirPath::Trimmed() const { return CDirPath(*this).Trim(); }
