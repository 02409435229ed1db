// Cabinet archives through libmspack: a cabinet's file records and the
// extraction of one of its files into a replacing writer, with libmspack's
// results mapped to the cabinet error codes (CabinetErrors.h). libmspack
// reads the cabinet and writes the file through the library's own file
// functions. Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

namespace tresk::files {
class ReplacingFileWriter;
}

namespace tresk::archives {

// One file of a cabinet, as its header stores it.
struct CabinetMember {
    std::string name;
    WORD dosDate = 0;
    WORD dosTime = 0;
    WORD attributes = 0;
    std::uint32_t size = 0;

    // The name as a wide text, UTF-8 when the attributes say so, else in the
    // ANSI code page, with every '\' turned into '/'.
    CString WideName() const;
};

class CabinetReader {
public:
    CabinetReader();
    ~CabinetReader();
    CabinetReader(const CabinetReader&) = delete;
    CabinetReader& operator=(const CabinetReader&) = delete;

    // Whether libmspack's decompressor could be made; kCabinetOutOfMemory when not.
    int Status() const;
    // Reads the headers of the cabinet at `path`: kCabinetOk or the error.
    int Open(const CString& path);
    const std::vector<CabinetMember>& Members() const { return m_members; }
    // Writes the file `member` of the open cabinet into `output`: kCabinetOk or the error.
    int Extract(std::size_t member, files::ReplacingFileWriter& output);

private:
    struct Library;
    std::unique_ptr<Library> m_library;
    std::vector<CabinetMember> m_members;
};

}  // namespace tresk::archives
