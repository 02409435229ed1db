// CLog: starting, writing and ending a named log file.
#include <tresk/core/logs/Log.h>

#include <string>

#include <tresk/core/files/TextFileFunctions.h>
#include <tresk/platform/base/CodePage.h>

// Formats each text in wide characters, expands its line feeds and writes it through one file
// writer, whose open state alone decides whether a write does anything or a start is ignored.
CLog::CLog() = default;

CLog::~CLog() { endLog(); }

void CLog::startLog(const wchar_t* name, const CFilePath& file) {
    if (m_file.IsOpen()) return;
    m_name = name;
    const CString path = getCleanedFilePath(file, L'_');
    using Writer = tresk::files::FileWriter;
    m_file.Open(path.View(), Writer::Mode::Create, Writer::Sharing::Shared);
}

void CLog::WriteFormatted(const wchar_t* format, std::span<const tresk::format::Argument> arguments) {
    if (!m_file.IsOpen()) return;
    std::wstring text;
    tresk::format::AppendFormatted(text, format, arguments);
    std::wstring lines;
    lines.reserve(text.size());
    for (const wchar_t c : text) {
        // A text that already holds CR LF comes out as CR CR LF, so callers pass a bare \n.
        if (c == L'\n') lines += L'\r';
        lines += c;
    }
    m_file.Write(tresk::codepage::FromWide(lines, tresk::codepage::kAnsi));
}

void CLog::endLog() { m_file.Close(); }
