// CCabDecompression: single files out of a cabinet archive, each written into
// a folder of the caller's or below the private temporary folder, with the
// cabinet's date and time; with delete-on-close the files it extracted and
// the folders it made are removed when it closes. Failures leave their code
// in the error record: those of CabinetErrors.h. Internal to the library.
#pragma once

#include <memory>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedLists.h>
#include <tresk/platform/base/Types.h>

namespace tresk::archives {
class CabinetReader;
}

// One file of the cabinet.
struct tagCOMPRESSEDFILEINFO {
    // '/' separates its folders.
    CString name;
    WORD dosDate = 0;
    WORD dosTime = 0;
    WORD attributes = 0;
    // The uncompressed size, by which an extracted copy is recognised.
    DWORD size = 0;
};

class TRESK_TESTABLE CCabDecompression {
public:
    struct ErrorRecord {
        int code = 0;
        // The errno value of a failed file operation, else 0.
        int type = 0;
        bool failed = false;
    };

    CCabDecompression();
    CCabDecompression(const CCabDecompression&) = delete;
    CCabDecompression& operator=(const CCabDecompression&) = delete;
    virtual ~CCabDecompression();

    // Opens the cabinet and lists its files; an open cabinet is closed first.
    bool Open(const wchar_t* cabinet, bool deleteOnClose);
    // Writes the file whose name equals `name` without regard to case into
    // `folder` (null: the temporary folder), creating missing folders, and
    // gives the path it wrote, valid until the next extraction; null when the
    // cabinet does not hold exactly one such file or the extraction failed.
    const wchar_t* ExtractFile(const wchar_t* name, const wchar_t* folder);
    // Whether a file's name equals `name` without regard to case.
    bool IsFileInCabinet(const wchar_t* name);
    bool Close();
    // The folder of the last extraction, ending with '/'; empty before the first.
    CString GetOutputFolder() const { return m_outputFolder; }
    const std::vector<tagCOMPRESSEDFILEINFO>& GetFileInfos() const { return m_files; }
    const ErrorRecord& GetErrorRecord() const { return m_error; }

private:
    bool CreateFolders(const CString& path, bool remember);
    bool Fail(int code, int type = 0);

    std::unique_ptr<tresk::archives::CabinetReader> m_reader;
    ErrorRecord m_error;
    CString m_cabinetPath;
    CString m_outputFolder;
    // The path of the last extracted file.
    CString m_extracted;
    bool m_open = false;
    // Deepest first.
    CStringList m_createdFolders;
    CStringList m_extractedFiles;
    std::vector<tagCOMPRESSEDFILEINFO> m_files;
    bool m_deleteOnClose = true;
};
