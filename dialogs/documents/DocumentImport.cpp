// Copying chosen files into the document viewer's import folder.
#include <tresk/dialogs/documents/DocumentImport.h>

#include <algorithm>

#include <tresk/platform/system/Files.h>

namespace tresk::dialogs {
namespace {

// The text from `start` to the next NUL (or the buffer's end).
CString TextAt(const wchar_t* buffer, std::size_t start, std::size_t size) {
    // Without a NUL, find returns the buffer's end, so nothing past `size` is read.
    const wchar_t* end = std::find(buffer + start, buffer + size, L'\0');
    return CString(buffer + start, static_cast<int>(end - (buffer + start)));
}

}  // namespace

// The character after the first NUL decides the form. In "D\0a\0b\0\0" it is 'a', so "D" is the
// folder, and the names at 2 and 4 follow until the NUL at 6. In "D\0\0" it is a NUL, so "D" is
// itself the file. A null or empty buffer gives an empty list.
std::vector<CFilePath> ChosenFiles(const wchar_t* buffer, std::size_t size) {
    std::vector<CFilePath> files;
    if (!buffer || size == 0) return files;
    const CString first = TextAt(buffer, 0, size);
    if (first.IsEmpty()) return files;
    std::size_t start = static_cast<std::size_t>(first.GetLength()) + 1;
    if (start >= size || buffer[start] == L'\0') {
        files.emplace_back(first);
        return files;
    }
    const CDirPath folder(first);
    while (start < size && buffer[start] != L'\0') {
        const CString name = TextAt(buffer, start, size);
        files.push_back(folder.AppendFile(name));
        start += static_cast<std::size_t>(name.GetLength()) + 1;
    }
    return files;
}

std::vector<CFilePath> ImportDocuments(const std::vector<CFilePath>& files, const CDirPath& folder) {
    std::vector<CFilePath> imported;
    for (const CFilePath& file : files) {
        // Only the file name is kept, so files of one name from different folders share a target:
        // the later copy replaces the earlier, and the path is listed twice.
        const CFilePath target = folder.AppendFile(file.GetFileName());
        const std::wstring_view source(file, static_cast<std::size_t>(file.GetLength()));
        const std::wstring_view copy(target, static_cast<std::size_t>(target.GetLength()));
        if (tresk::files::CopyFileReplacing(source, copy)) imported.push_back(target);
    }
    return imported;
}

}  // namespace tresk::dialogs
