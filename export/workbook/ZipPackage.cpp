// Zip archives in memory through minizip's unzip and zip parts, over file
// functions that read from and write to a byte buffer.
#include <tresk/export/workbook/ZipPackage.h>

#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace tresk::workbook {
namespace {

// The position of a stream over a buffer; minizip passes it back to each call.
struct MemoryStream {
    std::string_view readable;
    // Set only for an archive being written; when null, the stream is read-only over `readable`.
    std::string* writable = nullptr;
    ZPOS64_T position = 0;

    ZPOS64_T Size() const { return writable ? writable->size() : readable.size(); }
};

// The opaque pointer is the stream itself and becomes the handle for the other calls. The file
// name is ignored.
voidpf OpenStream(voidpf opaque, const void*, int) { return opaque; }

uLong ReadStream(voidpf, voidpf stream, void* buffer, uLong size) {
    auto& memory = *static_cast<MemoryStream*>(stream);
    const std::string_view data = memory.writable ? std::string_view(*memory.writable) : memory.readable;
    // Returning early at the end also keeps the subtraction below from wrapping. At position 950
    // of 1000 bytes, a request for 100 gives 50.
    if (memory.position >= data.size()) return 0;
    const auto count = static_cast<uLong>(std::min<ZPOS64_T>(size, data.size() - memory.position));
    std::memcpy(buffer, data.data() + memory.position, count);
    memory.position += count;
    return count;
}

uLong WriteStream(voidpf, voidpf stream, const void* buffer, uLong size) {
    auto& memory = *static_cast<MemoryStream*>(stream);
    // A count of 0 tells minizip that the write failed.
    if (!memory.writable) return 0;
    std::string& data = *memory.writable;
    const auto bytes = static_cast<const char*>(buffer);
    if (memory.position == data.size()) {
        data.append(bytes, size);
    } else {
        // Minizip goes back to fill in sizes and the checksum in an entry's header, so writes can
        // land inside existing data. Four bytes at position 8 of 10 overwrite two and grow the
        // buffer to 12.
        if (memory.position + size > data.size()) data.resize(memory.position + size);
        std::memcpy(data.data() + memory.position, bytes, size);
    }
    memory.position += size;
    return size;
}

ZPOS64_T TellStream(voidpf, voidpf stream) { return static_cast<MemoryStream*>(stream)->position; }

long SeekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto& memory = *static_cast<MemoryStream*>(stream);
    ZPOS64_T base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) {
        base = memory.position;
    } else if (origin == ZLIB_FILEFUNC_SEEK_END) {
        base = memory.Size();
    } else if (origin != ZLIB_FILEFUNC_SEEK_SET) {
        return -1;
    }
    // The first comparison rules out overflow before the sum is formed. Seeking exactly to the end
    // is allowed, but not beyond it, so no gaps arise.
    if (offset > std::numeric_limits<ZPOS64_T>::max() - base || base + offset > memory.Size()) return -1;
    memory.position = base + offset;
    return 0;
}

// The buffer belongs to the archive object, so there is nothing to release here.
int CloseStream(voidpf, voidpf) { return 0; }
int StreamError(voidpf, voidpf) { return 0; }

// The table keeps a pointer to `stream`, which must stay at its address until the file is closed.
// Both Archive types hold their stream on the heap behind a unique_ptr, so moving the pointer does
// not disturb it.
zlib_filefunc64_def FunctionsOver(MemoryStream& stream) {
    zlib_filefunc64_def functions{};
    functions.zopen64_file = OpenStream;
    functions.zread_file = ReadStream;
    functions.zwrite_file = WriteStream;
    functions.ztell64_file = TellStream;
    functions.zseek64_file = SeekStream;
    functions.zclose_file = CloseStream;
    functions.zerror_file = StreamError;
    functions.opaque = &stream;
    return functions;
}

// Gives the key under which entries are stored and looked up, so "/XL/Workbook.xml" finds
// "xl/workbook.xml". Only ASCII letters are folded.
std::string Lowered(std::string_view name) {
    std::string lowered(name);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // Part names may be given with the leading '/' of package names.
    if (!lowered.empty() && lowered.front() == '/') lowered.erase(0, 1);
    return lowered;
}

// Archives with more entries than this are not workbook packages.
constexpr uLong kMaxEntries = 10000;

}  // namespace

struct ZipReader::Archive {
    MemoryStream stream;
    unzFile file = nullptr;
    std::unordered_map<std::string, unz64_file_pos> entries;

    ~Archive() {
        // This runs before the members are destroyed, so minizip can still use the stream while
        // closing.
        if (file) unzClose(file);
    }
};

ZipReader::ZipReader(std::unique_ptr<Archive> archive) : m_archive(std::move(archive)) {}

ZipReader::~ZipReader() = default;

std::unique_ptr<ZipReader> ZipReader::Open(std::string_view bytes) {
    auto archive = std::make_unique<Archive>();
    // Only a view is kept, so the caller's bytes must outlive the reader.
    archive->stream.readable = bytes;
    // A local table is enough, because minizip copies it when opening.
    zlib_filefunc64_def functions = FunctionsOver(archive->stream);
    archive->file = unzOpen2_64("package", &functions);
    if (!archive->file) return nullptr;
    unz_global_info64 info{};
    if (unzGetGlobalInfo64(archive->file, &info) != UNZ_OK || info.number_entry > kMaxEntries) return nullptr;
    for (int status = unzGoToFirstFile(archive->file); status == UNZ_OK; status = unzGoToNextFile(archive->file)) {
        char name[1024];
        unz_file_info64 entry{};
        if (unzGetCurrentFileInfo64(archive->file, &entry, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            return nullptr;
        }
        // A name of 1024 bytes or more does not fit the buffer with its terminator, so the entry
        // is left out and cannot be found later.
        if (entry.size_filename >= sizeof name) continue;
        unz64_file_pos position{};
        if (unzGetFilePos64(archive->file, &position) != UNZ_OK) return nullptr;
        // When two names are equal after lowering, emplace keeps the first entry.
        archive->entries.emplace(Lowered(std::string_view(name, entry.size_filename)), position);
        if (archive->entries.size() > kMaxEntries) return nullptr;
    }
    return std::unique_ptr<ZipReader>(new ZipReader(std::move(archive)));
}

bool ZipReader::Has(std::string_view name) const { return m_archive->entries.count(Lowered(name)) != 0; }

// Moves the shared archive handle to the entry and inflates it in pieces. A missing entry, an
// unsupported one, one above `limit` and a damaged one all give nothing.
std::optional<std::string> ZipReader::Read(std::string_view name, std::size_t limit) {
    const auto found = m_archive->entries.find(Lowered(name));
    if (found == m_archive->entries.end()) return std::nullopt;
    unzFile file = m_archive->file;
    unz64_file_pos position = found->second;
    if (unzGoToFilePos64(file, &position) != UNZ_OK) return std::nullopt;
    unz_file_info64 entry{};
    if (unzGetCurrentFileInfo64(file, &entry, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return std::nullopt;
    // Bit 0 marks an encrypted entry; only stored and deflated ones are read.
    if ((entry.flag & 1) != 0 || (entry.compression_method != 0 && entry.compression_method != Z_DEFLATED)) {
        return std::nullopt;
    }
    // Checking the declared size first means that the reservation below never asks for more than
    // `limit`.
    if (entry.uncompressed_size > limit) return std::nullopt;
    if (unzOpenCurrentFile(file) != UNZ_OK) return std::nullopt;
    std::string content;
    content.reserve(static_cast<std::size_t>(entry.uncompressed_size));
    char buffer[65536];
    bool intact = true;
    for (;;) {
        // A negative count is an error and 0 is the end of the entry.
        const int count = unzReadCurrentFile(file, buffer, sizeof buffer);
        if (count < 0) {
            intact = false;
            break;
        }
        if (count == 0) break;
        // The declared size may lie: inflation stops at the limit all the same.
        if (content.size() + static_cast<std::size_t>(count) > limit) {
            intact = false;
            break;
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
    // Closing checks the checksum of an entry that was read to its end.
    if (unzCloseCurrentFile(file) != UNZ_OK) intact = false;
    // The entry has been closed even when the loop broke off, so the handle is free for the next
    // Read.
    if (!intact) return std::nullopt;
    return content;
}

// Once `failed` is set nothing clears it, and Begin, Write, End and Finish all refuse from then
// on. `entryOpen` enforces the order of Begin, any number of Writes, then End.
struct ZipWriter::Archive {
    std::string bytes;
    MemoryStream stream;
    zipFile file = nullptr;
    bool failed = false;
    bool entryOpen = false;

    ~Archive() {
        // Reached with an open file only when Finish did not close it. Closing still writes to
        // `bytes`, which exists until this body ends.
        if (file) zipClose(file, nullptr);
    }
};

ZipWriter::ZipWriter() : m_archive(std::make_unique<Archive>()) {
    // The stream needs its buffer before the archive is opened, since opening may already call the
    // stream functions.
    m_archive->stream.writable = &m_archive->bytes;
    zlib_filefunc64_def functions = FunctionsOver(m_archive->stream);
    m_archive->file = zipOpen2_64("package", APPEND_STATUS_CREATE, nullptr, &functions);
    m_archive->failed = m_archive->file == nullptr;
}

ZipWriter::~ZipWriter() = default;

bool ZipWriter::Begin(std::string_view name) {
    // Beginning a second entry before End is refused, but the open entry stays usable.
    if (m_archive->failed || m_archive->entryOpen) return false;
    // Every part carries the zip format's earliest time, so equal workbooks
    // give equal bytes.
    zip_fileinfo info{};
    info.tmz_date.tm_year = 1980;
    // Minizip wants a terminated string, which a view does not promise.
    const std::string entryName(name);
    m_archive->failed = zipOpenNewFileInZip64(m_archive->file, entryName.c_str(), &info, nullptr, 0, nullptr, 0,
                                              nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0) != ZIP_OK;
    m_archive->entryOpen = !m_archive->failed;
    return m_archive->entryOpen;
}

bool ZipWriter::Write(std::string_view bytes) {
    if (m_archive->failed || !m_archive->entryOpen) return false;
    while (!bytes.empty() && !m_archive->failed) {
        // Minizip takes the length as an unsigned int, so larger content goes in pieces of at most
        // 1 GiB: 2.5 GiB takes three calls. Empty content makes no call and succeeds.
        const auto piece = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30));
        m_archive->failed = zipWriteInFileInZip(m_archive->file, bytes.data(), piece) != ZIP_OK;
        bytes.remove_prefix(piece);
    }
    return !m_archive->failed;
}

bool ZipWriter::End() {
    if (m_archive->failed || !m_archive->entryOpen) return false;
    // Cleared before closing, so the entry counts as ended even if the close fails.
    m_archive->entryOpen = false;
    m_archive->failed = zipCloseFileInZip(m_archive->file) != ZIP_OK;
    return !m_archive->failed;
}

std::optional<std::string> ZipWriter::Finish() {
    if (m_archive->failed || m_archive->entryOpen || !m_archive->file) return std::nullopt;
    // Closing writes the archive's central directory, so the bytes are complete only after this
    // call.
    const int status = zipClose(m_archive->file, nullptr);
    // Reset before the status is checked, so the destructor does not close the file again and a
    // second Finish gives nothing.
    m_archive->file = nullptr;
    if (status != ZIP_OK) return std::nullopt;
    return std::move(m_archive->bytes);
}

}  // namespace tresk::workbook
