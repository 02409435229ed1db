// The modules loaded into the process with their paths, versions and file
// dates, and the sorted lists of module names in a report.
#pragma once

#include <cstdint>

#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

struct tModuleInfo {
    // The module's load address, its module handle.
    HMODULE hModule = nullptr;
    // The full path of the module's file.
    CString path;
    // "major.minor.build.revision" of its version record; empty without one.
    CString version;
    // The file's last write as calendar time (shown in local time); 0 when
    // it lies before 1900.
    std::int64_t date = 0;
};

// Empties the list and appends every loaded module whose file exists; always 1.
TRESK_API int GetModuleList(CArray<tModuleInfo, const tModuleInfo&>& list);

// Nothing for empty lines; otherwise sorts them in place without regard to
// case and appends "\n\n### <title>:" and the lines to the report.
TRESK_API void AppendSortedModuleList(CString& report, const wchar_t* title, CArray<CString, const CString&>& lines);
