// CLogger: the process-wide writer of one semicolon-separated log file per
// day. Each line holds a group word, the message, the file the program works
// on, the source position and the time of day.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include <tresk/core/files/DirPath.h>
#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/FormatArgument.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/system/FileWriter.h>

// Log file format: "Log_<year>.<month>.<day>.csv" of the local date at start
// (no leading zeros) unless SetLogName chose a name; the header line
// "Group;Message;Current File;Source File;Line;Time", then
// "group;message;current file;source file;line;hh:mm:ss.mmm" per line (the
// two source columns empty without a source file), in the ANSI code page with
// CR LF line ends, every line written through to the file at once. In every
// column ';' becomes ',' and, when the text holds a line feed, every CR and
// LF becomes '|'; a message that starts with '-' gets a blank in front.
// While the log is open no other logger may write its file; a start that
// finds the day's file held by another uses "<name>_<tick count>.csv".
class TRESK_API CLogger {
public:
    static CLogger& GetInstance();

    CLogger();
    ~CLogger();
    CLogger(const CLogger&) = delete;
    CLogger& operator=(const CLogger&) = delete;

    // The file name for the next start (its extension becomes "csv").
    void SetLogName(const CString& name);
    // The folder for the next start; an open log is not moved.
    void SetLogDir(const CDirPath& folder);
    // The third column of every following line.
    void SetCurrentFile(const CFilePath& file);

    // Opens the log: non-zero on success, also when it was open already.
    int Start();
    void Stop();
    int IsStarted() const;

    // Formats the message printf-style and writes its line; nothing while
    // the log is stopped.
    template <typename... Args>
    void Write(const wchar_t* group, const wchar_t* format, const Args&... args) {
        using tresk::format::MakeArgument;
        const tresk::format::Argument arguments[] = {tresk::format::Argument(), MakeArgument(args)...};
        WriteFormatted(group, nullptr, 0, format, std::span(arguments).subspan(1));
    }
    // The same with the source file (ANSI code page) and line.
    template <typename... Args>
    void Write(const wchar_t* group, const char* file, int line, const wchar_t* format, const Args&... args) {
        using tresk::format::MakeArgument;
        const tresk::format::Argument arguments[] = {tresk::format::Argument(), MakeArgument(args)...};
        WriteFormatted(group, file ? file : "", line, format, std::span(arguments).subspan(1));
    }
    // The line "Start;Version <name> (<internal version>)" of the module's
    // revision, or "Start;Version information is missing".
    void WriteStartup(const CFilePath& module);
    // Deletes the logger's own log files in the log folder whose last write
    // lies more than `days` whole days back. Other files stay.
    void PurgeLogFiles(int days);

private:
    void WriteFormatted(const wchar_t* group, const char* file, int line, const wchar_t* format,
                        std::span<const tresk::format::Argument> arguments);
    void WriteLine(const wchar_t* group, const char* file, int line);
    bool CreateWithHeader();

    CString m_fileName;
    CDirPath m_logDir;
    CFilePath m_logFilePath;
    CFilePath m_currentFile;
    tresk::files::FileWriter m_file;
    // The name given to SetLogName without its extension: the purge knows
    // the files of that name as the logger's own.
    CString m_chosenStem;
    // The current file as the lines write it.
    std::string m_currentFileColumn;
    // Working room of the writes, kept to spare allocations.
    std::wstring m_message;
    std::wstring m_scratch;
    std::string m_line;
    // Guards the fields, so threads that share the logger write whole lines.
    mutable std::mutex m_lock;
};

namespace tresk::logs {

// What the revision report knows of a module: its revision's name and
// internal version number.
struct RevisionInfo {
    CString name;
    double internalVersion = 0;
};
// Asked by CLogger::WriteStartup; the revision report installs it. Without
// one every module's version information is missing. Returns the query
// installed before.
using RevisionQuery = std::function<std::optional<RevisionInfo>(const CFilePath& module)>;
TRESK_TESTABLE RevisionQuery SetRevisionQuery(RevisionQuery query);

}  // namespace tresk::logs
