// The zip container of a workbook package, in memory, through minizip: a
// reader of the parts of a package and a writer that deflates new parts.
// The one place of the workbook model that knows minizip. Internal to the
// library.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <tresk/platform/base/Export.h>

namespace tresk::workbook {

class TRESK_TESTABLE ZipReader {
public:
    // The archive in `bytes` (which must outlive the reader); nothing when it
    // is not a zip archive or its directory is damaged.
    static std::unique_ptr<ZipReader> Open(std::string_view bytes);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Whether the archive holds a part of that name (compared without regard
    // to ASCII case, as package part names are).
    bool Has(std::string_view name) const;
    // The inflated content of a part; nothing when it is missing, encrypted,
    // damaged, fails its checksum or would inflate beyond `limit` bytes.
    std::optional<std::string> Read(std::string_view name, std::size_t limit);

private:
    struct Archive;
    explicit ZipReader(std::unique_ptr<Archive> archive);
    std::unique_ptr<Archive> m_archive;
};

class TRESK_TESTABLE ZipWriter {
public:
    ZipWriter();
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Starts the part `name`; its content follows in Write calls.
    bool Begin(std::string_view name);
    bool Write(std::string_view bytes);
    bool End();
    // Ends the archive and hands over its bytes; nothing when a step failed.
    std::optional<std::string> Finish();

private:
    struct Archive;
    std::unique_ptr<Archive> m_archive;
};

}  // namespace tresk::workbook
