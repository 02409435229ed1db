// CLog: a named plain text log, a file of its own written as it is given
// (no line ends added, no time stamps, no escaping). A CLog used directly has
// no lock; CLogContainer guards the logs it holds.
#pragma once

#include <span>
#include <string_view>

#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/FormatArgument.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/system/FileWriter.h>

class TRESK_API CLog {
public:
    CLog();
    virtual ~CLog();
    CLog(const CLog&) = delete;
    CLog& operator=(const CLog&) = delete;

    // When no file is open: keeps the name and creates (or empties) the
    // file, whose path first has the characters file names cannot hold
    // replaced by '_'. Others may read and write the file too. A file that
    // cannot be opened leaves the log closed.
    void startLog(const wchar_t* name, const CFilePath& file);
    // Writes the printf-formatted text when the file is open, in the ANSI
    // code page, each "\n" as CR LF.
    template <typename... Args>
    void doLog(const wchar_t* format, const Args&... args) {
        using tresk::format::MakeArgument;
        const tresk::format::Argument arguments[] = {tresk::format::Argument(), MakeArgument(args)...};
        WriteFormatted(format, std::span(arguments).subspan(1));
    }
    void endLog();

    const CString& GetName() const { return m_name; }
    bool IsOpen() const { return m_file.IsOpen(); }
    void WriteFormatted(const wchar_t* format, std::span<const tresk::format::Argument> arguments);

private:
    CString m_name;
    tresk::files::FileWriter m_file;
};
