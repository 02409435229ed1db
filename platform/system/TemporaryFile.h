// The new file of a replacing write, made beside its target. Internal to the
// library.
//
// Where the file system allows it the file has no name until it is put in
// place (O_TMPFILE): a writer that is killed leaves nothing behind. Elsewhere
// it is a file of the library's own name form (".tresk-" twelve letters or
// digits ".tmp"). Either way the writer holds a lock on it while it lives, so
// a new file whose writer has gone can be told from one still being written:
// every new file first removes such stale files from its folder.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/system/FileDescriptor.h>

namespace tresk::files {

class TemporaryFile {
public:
    // A new file in `folder` with exactly the permission bits `mode` from
    // the start, or without a mode those that 0666 and the umask give.
    TemporaryFile(const std::string& folder, std::optional<mode_t> mode);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // False with errno set when the file could not be made.
    bool IsOpen() const { return m_file.IsOpen(); }
    int Descriptor() const { return m_file.Get(); }

    // Flushes the file (unless `flush` is false) and renames it to `target`;
    // false with the last error set.
    bool Commit(const std::string& target, bool flush = true);
    // Removes the file now; whether that succeeded.
    bool Remove();
    // Removes the file after a failure with `error`; false.
    bool Discard(int error);

private:
    bool Open(mode_t mode);
    bool OpenUnnamed(mode_t mode);
    bool OpenNamed(mode_t mode);
    bool LinkIn();

    std::string m_folder;
    // Empty while the file has no name.
    std::string m_path;
    FileDescriptor m_file;
};

// A fresh name of the library's temporary name form.
std::string UniqueTemporaryName();

// Removes from the native folder every file of the library's temporary name
// form that is a regular file of this user's and that no living writer holds.
void SweepStaleTemporaryFiles(const std::string& folder);

}  // namespace tresk::files

namespace tresk::files::detail {
// Whether new files may be made without a name where the file system allows
// it (the default); tests turn it off to exercise named new files. Returns
// the setting before.
TRESK_TESTABLE bool AllowUnnamedTemporaryFiles(bool allow);
}  // namespace tresk::files::detail
