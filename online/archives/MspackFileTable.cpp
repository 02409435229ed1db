// libmspack's file table over stdio streams and replacing writers.
#include <tresk/online/archives/MspackFileTable.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <tresk/platform/system/Files.h>

namespace tresk::archives {
namespace {

// A handle has either a stream, for reading, or a writer; the other stays null, which makes a call
// in the wrong direction return -1.
struct OpenFile : mspack_file {
    // The stream, read through stdio's buffer: libmspack reads in small pieces.
    std::FILE* stream = nullptr;
    // Borrowed from the table: closing the handle leaves the writer open for the caller.
    files::ReplacingFileWriter* output = nullptr;
};

// libmspack may hand back a file it failed to open (null) on damaged archives.
OpenFile* Opened(mspack_file* file) { return static_cast<OpenFile*>(file); }
std::FILE* StreamOf(mspack_file* file) { return file ? Opened(file)->stream : nullptr; }
files::ReplacingFileWriter* OutputOf(mspack_file* file) { return file ? Opened(file)->output : nullptr; }

mspack_file* OpenFileOf(mspack_system* self, const char* name, int mode) {
    auto* table = static_cast<MspackFileTable*>(self);
    if (mode == MSPACK_SYS_OPEN_WRITE) {
        if (!table->output || !table->output->IsOpen()) return nullptr;
        // Lets CabinetReader::Extract tell an output that was never opened from a later error.
        table->outputOpened = true;
        auto* file = new OpenFile;
        file->output = table->output;
        return file;
    }
    if (mode != MSPACK_SYS_OPEN_READ) return nullptr;
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer; the check for a regular
    // file below then turns the pipe away.
    const int descriptor = ::open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) return nullptr;
    struct stat status;
    std::FILE* stream = nullptr;
    // The check is made on the open descriptor, so it concerns the very file that will be read.
    // fdopen comes last because a stream takes over the descriptor; until it succeeds, the
    // descriptor has to be closed here.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || !(stream = ::fdopen(descriptor, "rb"))) {
        ::close(descriptor);
        return nullptr;
    }
    auto* file = new OpenFile;
    file->stream = stream;
    return file;
}

void CloseFile(mspack_file* file) {
    if (std::FILE* stream = StreamOf(file)) std::fclose(stream);
    delete Opened(file);
}

int ReadFile(mspack_file* file, void* buffer, int bytes) {
    std::FILE* stream = StreamOf(file);
    if (!stream || bytes < 0) return -1;
    const std::size_t read = std::fread(buffer, 1, static_cast<std::size_t>(bytes), stream);
    // A short count is returned as it is, and 0 means the end of the file; -1 is given only when a
    // stream error left nothing read.
    return read == 0 && std::ferror(stream) ? -1 : static_cast<int>(read);
}

int WriteFile(mspack_file* file, void* buffer, int bytes) {
    files::ReplacingFileWriter* output = OutputOf(file);
    if (!output || bytes < 0) return -1;
    // All or nothing: either the full count is reported or the write counts as failed.
    return output->Write(std::string_view(static_cast<const char*>(buffer), static_cast<std::size_t>(bytes))) ? bytes
                                                                                                               : -1;
}

int SeekFile(mspack_file* file, off_t offset, int mode) {
    std::FILE* stream = StreamOf(file);
    const int whence = mode == MSPACK_SYS_SEEK_START ? SEEK_SET : mode == MSPACK_SYS_SEEK_CUR ? SEEK_CUR : SEEK_END;
    // A handle without a stream, such as the output's, cannot be positioned and gives -1.
    return stream && ::fseeko(stream, offset, whence) == 0 ? 0 : -1;
}

off_t TellFile(mspack_file* file) {
    std::FILE* stream = StreamOf(file);
    return stream ? ::ftello(stream) : -1;
}

// libmspack's warnings about damaged archives; the results tell the same.
void IgnoreMessage(mspack_file*, const char*, ...) {}

// Memory from here is given back through Release, so the two must stay a matching pair.
void* Allocate(mspack_system*, size_t bytes) { return std::malloc(bytes); }

void Release(void* memory) { std::free(memory); }

// libmspack passes the source first, memcpy takes the target first.
void Copy(void* source, void* target, size_t bytes) { std::memcpy(target, source, bytes); }

}  // namespace

void InitialiseFileTable(MspackFileTable& table) {
    // Only the libmspack part is cleared, so `output` and `outputOpened` keep their values. It
    // also leaves the table's closing null pointer null, as libmspack requires.
    std::memset(static_cast<mspack_system*>(&table), 0, sizeof(mspack_system));
    table.open = OpenFileOf;
    table.close = CloseFile;
    table.read = ReadFile;
    table.write = WriteFile;
    table.seek = SeekFile;
    table.tell = TellFile;
    table.message = IgnoreMessage;
    table.alloc = Allocate;
    table.free = Release;
    table.copy = Copy;
}

}  // namespace tresk::archives
