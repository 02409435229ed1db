// The file table libmspack's decompressors read and write through: archives
// are read through stdio streams of their native paths (regular files only),
// and every file an extraction writes goes to the writer the caller set in
// the table, whatever name libmspack gives it. Internal to the library.
#pragma once

#include <mspack.h>

namespace tresk::files {
class ReplacingFileWriter;
}

namespace tresk::archives {

// The name libmspack is given for an extraction's output.
inline constexpr const char* kMspackOutputName = "extracted file";

struct MspackFileTable : mspack_system {
    // The writer of the extraction in progress; null between extractions.
    files::ReplacingFileWriter* output = nullptr;
    // Set when libmspack opened the output.
    bool outputOpened = false;
};

// Fills in the table's functions.
void InitialiseFileTable(MspackFileTable& table);

}  // namespace tresk::archives
