// libmspack's cabinet decompressor over a file table of our own: cabinets
// are read through stdio streams of their native paths, and the one file an
// extraction writes goes to the caller's replacing writer, so nothing is
// written under a name the caller did not choose.
#include <tresk/online/archives/CabinetReader.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mspack.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <tresk/online/archives/CabinetErrors.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/NativePath.h>

namespace tresk::archives {
namespace {

// The name libmspack is given for an extraction's output; the file table
// writes to the extraction's writer whatever the name.
constexpr const char* kOutputName = "extracted file";

struct OpenFile : mspack_file {
    // The cabinet, read through stdio's buffer: libmspack reads in small pieces.
    std::FILE* cabinet = nullptr;
    files::ReplacingFileWriter* output = nullptr;
};

// The file table handed to libmspack; `output` is the writer of the
// extraction in progress.
struct FileTable : mspack_system {
    files::ReplacingFileWriter* output = nullptr;
    bool outputOpened = false;
};

// libmspack may hand back a file it failed to open (null) on damaged cabinets.
OpenFile* Opened(mspack_file* file) { return static_cast<OpenFile*>(file); }
std::FILE* CabinetOf(mspack_file* file) { return file ? Opened(file)->cabinet : nullptr; }
files::ReplacingFileWriter* OutputOf(mspack_file* file) { return file ? Opened(file)->output : nullptr; }

mspack_file* OpenCabinetFile(mspack_system* self, const char* name, int mode) {
    auto* table = static_cast<FileTable*>(self);
    if (mode == MSPACK_SYS_OPEN_WRITE) {
        if (!table->output || !table->output->IsOpen()) return nullptr;
        table->outputOpened = true;
        auto* file = new OpenFile;
        file->output = table->output;
        return file;
    }
    if (mode != MSPACK_SYS_OPEN_READ) return nullptr;
    const int descriptor = ::open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) return nullptr;
    struct stat status;
    std::FILE* cabinet = nullptr;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || !(cabinet = ::fdopen(descriptor, "rb"))) {
        ::close(descriptor);
        return nullptr;
    }
    auto* file = new OpenFile;
    file->cabinet = cabinet;
    return file;
}

void CloseCabinetFile(mspack_file* file) {
    if (std::FILE* cabinet = CabinetOf(file)) std::fclose(cabinet);
    delete Opened(file);
}

int ReadCabinetFile(mspack_file* file, void* buffer, int bytes) {
    std::FILE* cabinet = CabinetOf(file);
    if (!cabinet || bytes < 0) return -1;
    const std::size_t read = std::fread(buffer, 1, static_cast<std::size_t>(bytes), cabinet);
    return read == 0 && std::ferror(cabinet) ? -1 : static_cast<int>(read);
}

int WriteCabinetFile(mspack_file* file, void* buffer, int bytes) {
    files::ReplacingFileWriter* output = OutputOf(file);
    if (!output || bytes < 0) return -1;
    return output->Write(std::string_view(static_cast<const char*>(buffer), static_cast<std::size_t>(bytes))) ? bytes
                                                                                                               : -1;
}

int SeekCabinetFile(mspack_file* file, off_t offset, int mode) {
    std::FILE* cabinet = CabinetOf(file);
    const int whence = mode == MSPACK_SYS_SEEK_START ? SEEK_SET : mode == MSPACK_SYS_SEEK_CUR ? SEEK_CUR : SEEK_END;
    return cabinet && ::fseeko(cabinet, offset, whence) == 0 ? 0 : -1;
}

off_t TellCabinetFile(mspack_file* file) {
    std::FILE* cabinet = CabinetOf(file);
    return cabinet ? ::ftello(cabinet) : -1;
}

// libmspack's warnings about damaged cabinets; the results tell the same.
void IgnoreMessage(mspack_file*, const char*, ...) {}

void* Allocate(mspack_system*, size_t bytes) { return std::malloc(bytes); }

void Release(void* memory) { std::free(memory); }

void Copy(void* source, void* target, size_t bytes) { std::memcpy(target, source, bytes); }

// Whether the file is long enough for a cabinet's header and begins with
// its signature; anything else is no cabinet, however libmspack failed.
bool StartsLikeACabinet(const std::string& path) {
    constexpr std::size_t kHeaderBytes = 36;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) return true;
    char header[kHeaderBytes];
    const ssize_t read = ::pread(descriptor, header, sizeof header, 0);
    ::close(descriptor);
    return read == static_cast<ssize_t>(kHeaderBytes) && std::string_view(header, 4) == "MSCF";
}

int OpenError(int error) {
    switch (error) {
    case MSPACK_ERR_OK:
        return kCabinetOk;
    case MSPACK_ERR_OPEN:
        return kCabinetNotFound;
    case MSPACK_ERR_SIGNATURE:
        return kNotACabinet;
    case MSPACK_ERR_NOMEMORY:
        return kCabinetOutOfMemory;
    default:
        return kCorruptCabinet;
    }
}

int ExtractError(int error, bool outputFailed) {
    if (outputFailed) return kTargetFileFailed;
    switch (error) {
    case MSPACK_ERR_OK:
        return kCabinetOk;
    case MSPACK_ERR_OPEN:
        return kCabinetNotFound;
    case MSPACK_ERR_NOMEMORY:
        return kCabinetOutOfMemory;
    case MSPACK_ERR_WRITE:
        return kTargetFileFailed;
    case MSPACK_ERR_CRUNCH:
    case MSPACK_ERR_DECRUNCH:
        return kDecompressionFailed;
    default:
        return kCorruptCabinet;
    }
}

WORD DosDate(const mscabd_file& file) {
    return static_cast<WORD>((file.date_y - 1980) << 9 | file.date_m << 5 | file.date_d);
}

WORD DosTime(const mscabd_file& file) {
    return static_cast<WORD>(file.time_h << 11 | file.time_m << 5 | file.time_s / 2);
}

}  // namespace

struct CabinetReader::Library {
    FileTable table;
    mscab_decompressor* decompressor = nullptr;
    mscabd_cabinet* cabinet = nullptr;
    // libmspack keeps the cabinet's name for as long as it is open.
    std::string path;
    std::vector<mscabd_file*> files;

    Library() {
        std::memset(static_cast<mspack_system*>(&table), 0, sizeof(mspack_system));
        table.open = OpenCabinetFile;
        table.close = CloseCabinetFile;
        table.read = ReadCabinetFile;
        table.write = WriteCabinetFile;
        table.seek = SeekCabinetFile;
        table.tell = TellCabinetFile;
        table.message = IgnoreMessage;
        table.alloc = Allocate;
        table.free = Release;
        table.copy = Copy;
        int selfTest = MSPACK_ERR_OK;
        MSPACK_SYS_SELFTEST(selfTest);
        if (selfTest == MSPACK_ERR_OK) decompressor = mspack_create_cab_decompressor(&table);
    }
    ~Library() {
        if (cabinet) decompressor->close(decompressor, cabinet);
        if (decompressor) mspack_destroy_cab_decompressor(decompressor);
    }
};

CString CabinetMember::WideName() const {
    const bool utf8 = (attributes & MSCAB_ATTRIB_UTF_NAME) != 0;
    CString wide(std::wstring_view(codepage::ToWide(name, utf8 ? codepage::kUtf8 : codepage::kAnsi)));
    wide.Replace(L'\\', L'/');
    return wide;
}

CabinetReader::CabinetReader() : m_library(std::make_unique<Library>()) {}

CabinetReader::~CabinetReader() = default;

int CabinetReader::Status() const { return m_library->decompressor ? kCabinetOk : kCabinetOutOfMemory; }

int CabinetReader::Open(const CString& path) {
    if (!m_library->decompressor) return kCabinetOutOfMemory;
    const auto native = files::ResolvedNativePath(path.View());
    if (!native || native->empty()) return kCabinetNotFound;
    m_library->path = *native;
    m_library->cabinet = m_library->decompressor->open(m_library->decompressor, m_library->path.c_str());
    if (!m_library->cabinet) {
        const int error = m_library->decompressor->last_error(m_library->decompressor);
        return StartsLikeACabinet(m_library->path) ? OpenError(error) : kNotACabinet;
    }
    for (mscabd_file* file = m_library->cabinet->files; file; file = file->next) {
        m_library->files.push_back(file);
        m_members.push_back(CabinetMember{file->filename ? file->filename : "", DosDate(*file), DosTime(*file),
                                          static_cast<WORD>(file->attribs), file->length});
    }
    return kCabinetOk;
}

int CabinetReader::Extract(std::size_t member, files::ReplacingFileWriter& output) {
    if (member >= m_library->files.size()) return kNameNotInCabinet;
    mscabd_file* file = m_library->files[member];
    if (file->folder && MSCABD_COMP_METHOD(file->folder->comp_type) > MSCAB_COMP_LZX) return kBadCompressionType;
    m_library->table.output = &output;
    m_library->table.outputOpened = false;
    const int result = m_library->decompressor->extract(m_library->decompressor, file, kOutputName);
    const bool outputFailed = !m_library->table.outputOpened || !output.IsOpen();
    m_library->table.output = nullptr;
    return ExtractError(result, result != MSPACK_ERR_OK && outputFailed);
}

}  // namespace tresk::archives
