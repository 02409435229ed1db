// The scrambler functions. Each reads its source whole, shifts the bytes in
// memory and replaces the target in one piece, so a failure never leaves a
// half-written target; a read-only target is replaced by a writable file
// rather than changed through its path.
#include <tresk/core/files/ScrambledFiles.h>

#include <algorithm>
#include <span>
#include <string_view>

#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/core/files/PathSplit.h>
#include <tresk/core/files/TextFileCoding.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/MessageSink.h>

namespace {

using tresk::files::ReadOnlyTarget;

// Shifts the bytes of a file, or only its leading ones, and writes the outcome to a target file.
// The public functions all end in Transform and differ in direction, in how many bytes they shift
// and in what happens to a read-only target. getDeCodedFile first works out both paths from its
// parts and then takes the same way. A file must be descrambled with the same length it was
// scrambled with, or the bytes past the short length come out wrong.
constexpr std::size_t kShortScrambleLength = 100;

enum class Direction { Scramble, Descramble };

// Bytes past `count` are written as they were read. The count is cut to the file's size because
// first() may not reach past the span: a 40-byte file with a count of 100 has 40 bytes shifted,
// and SIZE_MAX means the whole file.
int Transform(std::wstring_view source, std::wstring_view target, Direction direction, std::size_t count,
              ReadOnlyTarget readOnly) {
    auto bytes = tresk::files::ReadFile(source);
    if (!bytes) return 0;
    const auto part = std::span<char>(*bytes).first(std::min(count, bytes->size()));
    if (direction == Direction::Scramble) {
        tresk::textfiles::Scramble(part);
    } else {
        tresk::textfiles::Descramble(part);
    }
    return tresk::files::WriteFileReplacing(target, *bytes, readOnly) ? 1 : 0;
}

int Transform(const wchar_t* source, const wchar_t* target, Direction direction, std::size_t count,
              ReadOnlyTarget readOnly) {
    // This test has to come before the views are made, since a wstring_view cannot be built from a
    // null pointer.
    if (!source || !target) return 0;
    return Transform(std::wstring_view(source), std::wstring_view(target), direction, count, readOnly);
}

}  // namespace

int Codieren(const wchar_t* source, const wchar_t* target) {
    return Transform(source, target, Direction::Scramble, SIZE_MAX, ReadOnlyTarget::Replace);
}

int Decodieren(const wchar_t* source, const wchar_t* target) {
    return Transform(source, target, Direction::Descramble, SIZE_MAX, ReadOnlyTarget::Replace);
}

int Codieren(int scramble, const wchar_t* source, const wchar_t* target) {
    return Transform(source, target, scramble ? Direction::Scramble : Direction::Descramble, SIZE_MAX,
                     ReadOnlyTarget::Refuse);
}

int KurzCodieren(const wchar_t* source, const wchar_t* target) {
    return Transform(source, target, Direction::Scramble, kShortScrambleLength, ReadOnlyTarget::Replace);
}

int KurzDecodieren(const wchar_t* source, const wchar_t* target) {
    return Transform(source, target, Direction::Descramble, kShortScrambleLength, ReadOnlyTarget::Replace);
}

// The extension in `path` is dropped and the dots are added here, so extensions are passed without
// one. With "C:/d/a.x", "dat" and "txt", "C:/d/a.dat" is read and "C:/d/a.txt" written; the target
// folder "E:\out" makes the latter "E:/out/a.txt".
CString getDeCodedFile(const CString& path, int whole, const CString& /*plainExtension*/,
                       const CString& scrambledExtension, const CString& targetExtension,
                       const CString& targetFolder) {
    const tresk::paths::PathParts parts = tresk::paths::SplitPath(tresk::paths::WithForwardSlashes(path));
    CString folder = tresk::paths::WithForwardSlashes(targetFolder);
    if (folder.IsEmpty()) {
        folder = parts.drive + parts.folder;
    } else if (folder[folder.GetLength() - 1] != L'/') {
        folder += L'/';
    }
    const CString source = parts.drive + parts.folder + parts.name + L'.' + scrambledExtension;
    const CString result = folder + parts.name + L'.' + targetExtension;
    // Only a missing source is shown to the user here; a failed read or write later gives just the
    // empty result.
    if (!tresk::files::Exists(source.View())) {
        CString message;
        message.Format(tresk::TranslateLibraryText(L"Die Datei %s wurde nicht gefunden"), source);
        tresk::messages::ShowBox(message, MB_OK);
        return CString();
    }
    // The whole paths, so that one holding a NUL is refused rather than cut.
    const int done = Transform(source.View(), result.View(), Direction::Descramble,
                               whole ? SIZE_MAX : kShortScrambleLength, ReadOnlyTarget::Replace);
    return done ? result : CString();
}
