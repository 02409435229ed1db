// Buffered reading of zip archives for minizip through positioned reads.
#include <tresk/online/archives/ZipFileAccess.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include <tresk/platform/system/FileDescriptor.h>

namespace tresk::archives {
namespace {

// Serves minizip's file callbacks from a regular file opened for reading. Open creates a
// ZipStream, which minizip hands back as an opaque pointer to the other callbacks until Close
// deletes it. Seek just sets the position; Read then copies from the buffer or fetches from the
// descriptor at that position.
constexpr std::size_t kBufferBytes = 64 * 1024;

struct ZipStream {
    files::FileDescriptor file;
    // The archive's size when it was opened; nothing beyond it is read.
    std::uint64_t size = 0;
    std::uint64_t position = 0;
    std::vector<char> buffer = std::vector<char>(kBufferBytes);
    // The buffer holds the file's bytes from bufferStart up to, but not including, bufferStart +
    // bufferLength. A length of 0 makes every position a miss.
    std::uint64_t bufferStart = 0;
    std::size_t bufferLength = 0;
    int error = 0;

    // Reads at `offset` until `bytes` are in or the file ends; -1 on an error.
    ssize_t ReadAt(char* target, std::size_t bytes, std::uint64_t offset) {
        std::size_t done = 0;
        while (done < bytes) {
            const ssize_t read = ::pread(file.Get(), target + done, bytes - done, static_cast<off_t>(offset + done));
            // A signal interrupted the call before any byte came in, so the same piece is asked
            // for again.
            if (read < 0 && errno == EINTR) continue;
            if (read < 0) {
                error = errno;
                return -1;
            }
            if (read == 0) break;
            done += static_cast<std::size_t>(read);
        }
        return static_cast<ssize_t>(done);
    }

    // Copies what the buffer holds and refills it as needed. For 100 bytes at position 65500 with
    // the first 65536 bytes buffered, 36 come from the buffer, a refill starts at 65536, and 64
    // follow. Fewer bytes than wanted mean the end of the file or an error.
    uLong Read(char* target, uLong wanted) {
        std::size_t done = 0;
        while (done < wanted && position < size) {
            if (position >= bufferStart && position < bufferStart + bufferLength) {
                const std::size_t offset = static_cast<std::size_t>(position - bufferStart);
                const std::size_t bytes = std::min<std::size_t>(wanted - done, bufferLength - offset);
                std::memcpy(target + done, buffer.data() + offset, bytes);
                done += bytes;
                position += bytes;
                continue;
            }
            // A rest of at least a buffer's size goes straight to the caller's memory, which saves
            // a copy and leaves the buffered bytes valid.
            if (wanted - done >= kBufferBytes) {
                const ssize_t read = ReadAt(target + done, wanted - done, position);
                if (read <= 0) break;
                done += static_cast<std::size_t>(read);
                position += static_cast<std::uint64_t>(read);
                continue;
            }
            const ssize_t read = ReadAt(buffer.data(), kBufferBytes, position);
            if (read <= 0) break;
            bufferStart = position;
            bufferLength = static_cast<std::size_t>(read);
        }
        return static_cast<uLong>(done);
    }
};

ZipStream* StreamOf(voidpf stream) { return static_cast<ZipStream*>(stream); }

voidpf Open(voidpf, const void* name, int mode) {
    if (!name || (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
    // O_NONBLOCK keeps the open from hanging on a named pipe, which the regular-file test below
    // then turns away.
    files::FileDescriptor file(::open(static_cast<const char*>(name), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat status;
    if (!file.IsOpen() || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
    auto* stream = new ZipStream;
    stream->file = std::move(file);
    stream->size = static_cast<std::uint64_t>(status.st_size);
    return stream;
}

uLong Read(voidpf, voidpf stream, void* buffer, uLong bytes) {
    return StreamOf(stream)->Read(static_cast<char*>(buffer), bytes);
}

uLong Write(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T Tell(voidpf, voidpf stream) { return StreamOf(stream)->position; }

// The sum wraps in 64 bits, which makes backward steps work: size 1000 plus the offset for -22
// gives 978. A position past the end is accepted, and Read returns 0 there.
long Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    ZipStream& zip = *StreamOf(stream);
    std::uint64_t base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = zip.position;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = zip.size;
        break;
    default:
        return -1;
    }
    // minizip passes backward steps from the end as huge unsigned offsets.
    zip.position = base + offset;
    return 0;
}

int Close(voidpf, voidpf stream) {
    delete StreamOf(stream);
    return 0;
}

// Gives the errno of the last failed read; later successful reads do not clear it.
int Error(voidpf, voidpf stream) { return StreamOf(stream)->error; }

}  // namespace

zlib_filefunc64_def ZipFileFunctions() {
    // The table's opaque pointer stays null; the callbacks ignore the argument it arrives in.
    zlib_filefunc64_def functions{};
    functions.zopen64_file = Open;
    functions.zread_file = Read;
    functions.zwrite_file = Write;
    functions.ztell64_file = Tell;
    functions.zseek64_file = Seek;
    functions.zclose_file = Close;
    functions.zerror_file = Error;
    return functions;
}

}  // namespace tresk::archives
