// CLogger: starting and stopping the day's log and writing its lines.
#include <tresk/core/logs/Logger.h>

#include <ctime>

#include <tresk/core/files/FindFiles.h>
#include <tresk/core/files/PathFunctions.h>
#include <tresk/core/logs/LogFileNames.h>
#include <tresk/core/logs/LogLine.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Clock.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/ReplaceableFunction.h>

namespace {

using Writer = tresk::files::FileWriter;

// Builds each log line in memory and hands it to the file in one write. Start settles name and
// folder, then appends to an existing file or creates one with a header; after that Write goes
// through WriteFormatted, which holds the lock across formatting and WriteLine. A new name or
// folder reaches the file at the next Start that opens one, a new current file with the next line.
// PurgeLogFiles copies its settings and works on the disk without the lock.
constexpr char kHeader[] = "Group;Message;Current File;Source File;Line;Time\r\n";
constexpr std::int64_t kSecondsPerDay = 86400;

tresk::detail::ReplaceableFunction<tresk::logs::RevisionQuery>& RevisionQueryHook() {
    static tresk::detail::ReplaceableFunction<tresk::logs::RevisionQuery> hook;
    return hook;
}

std::string AnsiColumn(std::wstring_view text) {
    std::string column;
    std::wstring scratch;
    tresk::logs::AppendColumn(column, text, scratch);
    return column;
}

}  // namespace

namespace tresk::logs {

RevisionQuery SetRevisionQuery(RevisionQuery query) { return RevisionQueryHook().Replace(std::move(query)); }

}  // namespace tresk::logs

CLogger& CLogger::GetInstance() {
    static CLogger instance;
    return instance;
}

CLogger::CLogger() = default;
CLogger::~CLogger() = default;

void CLogger::SetLogName(const CString& name) {
    const std::lock_guard guard(m_lock);
    m_fileName = name;
    // Only a name chosen here sets the stem; names made up by Start leave it alone, as the daily
    // pattern matches those without it.
    m_chosenStem = GetShortFileName(name);
}

void CLogger::SetLogDir(const CDirPath& folder) {
    const std::lock_guard guard(m_lock);
    m_logDir = folder;
}

void CLogger::SetCurrentFile(const CFilePath& file) {
    const std::lock_guard guard(m_lock);
    m_currentFile = file;
    // Converted and escaped once here rather than again for each line.
    m_currentFileColumn = AnsiColumn(file.View());
}

int CLogger::Start() {
    const std::lock_guard guard(m_lock);
    if (m_file.IsOpen()) return 1;
    if (m_fileName.IsEmpty()) m_fileName = tresk::logs::DailyLogName();
    if (m_logDir.IsEmpty()) m_logDir = GetTempPathW();
    if (m_logDir.IsEmpty()) return 0;
    if (!tresk::files::IsFolder(m_logDir.View()) && !tresk::files::CreateFolder(m_logDir.View())) return 0;
    m_logFilePath = m_logDir.AppendFile(m_fileName);
    m_logFilePath.SetFileExt(L"csv");
    if (tresk::files::Exists(m_logFilePath.View())) {
        // Appending returns before CreateWithHeader, so repeated starts on one file do not repeat
        // the header.
        if (m_file.Open(m_logFilePath.View(), Writer::Mode::Append, Writer::Sharing::Exclusive)) return 1;
        // Another writer holds the day's file: a name of this start's own.
        CString name;
        // With a tick count of 51234, run.csv becomes run_51234.csv. IsOwnLogFileName accepts such
        // a digit suffix, so the purge still recognises the file.
        name.Format(L"%s_%u.csv", GetShortFileName(m_fileName).GetString(), GetTickCount());
        m_fileName = name;
        m_logFilePath.SetFileName(name);
    }
    return CreateWithHeader() ? 1 : 0;
}

bool CLogger::CreateWithHeader() {
    if (!m_file.Open(m_logFilePath.View(), Writer::Mode::Create, Writer::Sharing::Exclusive)) return false;
    if (m_file.Write(kHeader)) return true;
    // Without this the log would count as open although Start reported failure.
    m_file.Close();
    return false;
}

void CLogger::Stop() {
    const std::lock_guard guard(m_lock);
    m_file.Close();
}

int CLogger::IsStarted() const {
    const std::lock_guard guard(m_lock);
    return m_file.IsOpen() ? 1 : 0;
}

void CLogger::WriteFormatted(const wchar_t* group, const char* file, int line, const wchar_t* format,
                             std::span<const tresk::format::Argument> arguments) {
    const std::lock_guard guard(m_lock);
    if (!m_file.IsOpen()) return;
    m_message.clear();
    tresk::format::AppendFormatted(m_message, format, arguments);
    WriteLine(group, file, line);
}

// Expects m_lock held and the message in m_message. The mutex is not recursive, so locking again
// here would deadlock.
void CLogger::WriteLine(const wchar_t* group, const char* file, int line) {
    using namespace tresk::logs;
    m_line.clear();
    AppendColumn(m_line, group ? std::wstring_view(group) : std::wstring_view(), m_scratch);
    m_line += ';';
    AppendMessage(m_line, m_message, m_scratch);
    m_line += ';';
    m_line += m_currentFileColumn;
    m_line += ';';
    // Null comes from the Write without a source position. The other overload turns a null file
    // into an empty text, so its line number is still written.
    if (file) {
        // The source file is a narrow text of the ANSI code page already.
        AppendColumn(m_line, tresk::codepage::ToWide(file, tresk::codepage::kAnsi), m_scratch);
        m_line += ';';
        m_line += std::to_string(line);
    } else {
        m_line += ';';
    }
    m_line += ';';
    AppendTimeOfDay(m_line, std::time(nullptr), GetTickCount());
    m_line += "\r\n";
    m_file.Write(m_line);
}

// Runs without m_lock, because Write takes it.
void CLogger::WriteStartup(const CFilePath& module) {
    const auto query = RevisionQueryHook().Current();
    const std::optional<tresk::logs::RevisionInfo> revision = query ? (*query)(module) : std::nullopt;
    if (revision) {
        Write(L"Start", L"Version %s (%.0f)", revision->name, revision->internalVersion);
    } else {
        Write(L"Start", L"Version information is missing");
    }
}

void CLogger::PurgeLogFiles(int days) {
    CDirPath folder;
    CString stem;
    {
        // The copies let other threads go on logging during the folder walk.
        const std::lock_guard guard(m_lock);
        folder = m_logDir;
        stem = m_chosenStem;
    }
    if (folder.IsEmpty()) return;
    const std::int64_t now = std::time(nullptr);
    CFindFiles files(folder, L"*.csv", true);
    CString name;
    while (files.GetNext(name)) {
        if (!tresk::logs::IsOwnLogFileName(name, stem)) continue;
        const CFilePath path = folder.AppendFile(name);
        const auto status = tresk::files::GetStatus(path.View());
        if (!status || !status->isRegular) continue;
        // The write time is scaled down by 1e9 to the seconds of now, and the division drops the
        // part day. With days = 7, a file aged 7 days and 23 hours gives 7 and stays; at 8 full
        // days it is removed.
        const std::int64_t ageInDays = (now - status->writeTime / 1'000'000'000) / kSecondsPerDay;
        if (ageInDays > days) tresk::files::RemoveFile(path.View());
    }
}
