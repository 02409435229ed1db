// libmspack's cabinet decompressor over the library's file table
// (MspackFileTable.h): the one file an extraction writes goes to the caller's
// replacing writer, so nothing is written under a name the caller did not
// choose.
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
#include <tresk/online/archives/MspackFileTable.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/NativePath.h>

namespace tresk::archives {
namespace {

// Whether the file is long enough for a cabinet's header and begins with
// its signature; anything else is no cabinet, however libmspack failed.
bool StartsLikeACabinet(const std::string& path) {
    constexpr std::size_t kHeaderBytes = 36;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    // A file that cannot be opened proves nothing about its contents, so true lets libmspack's own
    // error stand.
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

// A failed output goes before libmspack's code, because libmspack reports an output it could not
// open with the same MSPACK_ERR_OPEN as a cabinet it could not open.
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
    // The year since 1980 takes the top 7 bits, the month 4 and the day 5: 17 May 2024 gives 44 <<
    // 9 | 5 << 5 | 17 = 22705.
    return static_cast<WORD>((file.date_y - 1980) << 9 | file.date_m << 5 | file.date_d);
}

WORD DosTime(const mscabd_file& file) {
    // Seconds are stored in steps of two so that they fit 5 bits: 13:45:30 gives 13 << 11 | 45 <<
    // 5 | 15 = 28079.
    return static_cast<WORD>(file.time_h << 11 | file.time_m << 5 | file.time_s / 2);
}

}  // namespace

// Owns libmspack's objects. The decompressor keeps a pointer to `table`, so the table must neither
// move nor go away before it; holding this struct through a unique_ptr keeps the address fixed.
struct CabinetReader::Library {
    MspackFileTable table;
    mscab_decompressor* decompressor = nullptr;
    mscabd_cabinet* cabinet = nullptr;
    // libmspack keeps the cabinet's name for as long as it is open.
    std::string path;
    // Runs parallel to m_members: the same index names the same file in both, which is how Extract
    // finds libmspack's record. The records belong to `cabinet` and end when it is closed.
    std::vector<mscabd_file*> files;

    Library() {
        InitialiseFileTable(table);
        int selfTest = MSPACK_ERR_OK;
        // Checks that libmspack was built with the same file offset size as this code; with
        // different sizes the seek and tell functions would not fit, so no decompressor is made.
        MSPACK_SYS_SELFTEST(selfTest);
        if (selfTest == MSPACK_ERR_OK) decompressor = mspack_create_cab_decompressor(&table);
    }
    ~Library() {
        // The cabinet is released by the decompressor, so it has to be closed while that still
        // exists.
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

// To be called once per reader: the records are appended to both lists, and the destructor closes
// one cabinet.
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
    // Both lists are filled in the same turn to keep their indexes equal; a record without a name
    // gets an empty one rather than being left out.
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
    // The type also carries the compression level, which the macro masks out. The known methods
    // run from 0 (none) to 3 (LZX); a higher one is refused before the output is touched.
    if (file->folder && MSCABD_COMP_METHOD(file->folder->comp_type) > MSCAB_COMP_LZX) return kBadCompressionType;
    // libmspack hands its open function just a name, so the writer travels in the table. It is set
    // for this one call and cleared afterwards, as it belongs to the caller.
    m_library->table.output = &output;
    m_library->table.outputOpened = false;
    const int result = m_library->decompressor->extract(m_library->decompressor, file, kMspackOutputName);
    const bool outputFailed = !m_library->table.outputOpened || !output.IsOpen();
    m_library->table.output = nullptr;
    // The writer's state counts only when libmspack reports an error; a success is passed on as it
    // is.
    return ExtractError(result, result != MSPACK_ERR_OK && outputFailed);
}

}  // namespace tresk::archives
