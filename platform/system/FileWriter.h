// A file open for writing in the text files' own way: bytes go through to
// the file at each write. An exclusive writer is the only one of its file:
// others may read it, but no second exclusive writer of the same file, in
// this process or another, opens it while the first holds it (an advisory
// lock held with the descriptor). Installed because the logs hold one.
#pragma once

#include <string_view>

#include <tresk/platform/system/FileDescriptor.h>

namespace tresk::files {

class FileWriter {
public:
    enum class Mode {
        // Opens an existing file and writes at its end.
        Append,
        // Creates the file, or empties an existing one once it is held.
        Create,
    };
    enum class Sharing { Shared, Exclusive };

    // False, with the last error set, when the file cannot be opened;
    // ERROR_SHARING_VIOLATION when another exclusive writer holds it. A
    // symbolic link as the last component is refused.
    bool Open(std::wstring_view path, Mode mode, Sharing sharing);
    bool IsOpen() const { return m_file.IsOpen(); }
    bool Write(std::string_view bytes);
    // Every write went to the file as it was made, so closing loses nothing.
    void Close() { static_cast<void>(m_file.Close()); }

private:
    FileDescriptor m_file;
};

}  // namespace tresk::files
