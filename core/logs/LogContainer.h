// CLogContainer: the process-wide set of named logs (CLog). One lock guards
// the set and every write through it, so threads may share it.
#pragma once

#include <span>

#include <tresk/core/files/FilePath.h>
#include <tresk/core/logs/Log.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/FormatArgument.h>
#include <tresk/platform/base/TypedArrays.h>
#include <tresk/platform/system/CriticalSection.h>

// Names compare exactly; the first log of a name is the one used.
class TRESK_API CLogContainer {
public:
    static CLogContainer& GetInstance();

    CLogContainer();
    virtual ~CLogContainer();
    CLogContainer(const CLogContainer&) = delete;
    CLogContainer& operator=(const CLogContainer&) = delete;

    // While logging is off, startLog, doLog and hasLogNameUsed do nothing
    // (the latter answers 0); endLog works in any case. On at construction.
    void enableLogging(bool enable);
    bool isEnabled();

    // Starts the log of that name (nothing while its file is open), or a new
    // one, which is kept only when its file could be opened.
    void startLog(const wchar_t* name, const CFilePath& file);
    // Writes into the log of that name; nothing when there is none.
    template <typename... Args>
    void doLog(const wchar_t* name, const wchar_t* format, const Args&... args) {
        using tresk::format::MakeArgument;
        const tresk::format::Argument arguments[] = {tresk::format::Argument(), MakeArgument(args)...};
        WriteFormatted(name, format, std::span(arguments).subspan(1));
    }
    // Closes and removes the log of that name.
    void endLog(const wchar_t* name);
    // 1 when a log of that name is in the set.
    int hasLogNameUsed(const wchar_t* name);

private:
    void WriteFormatted(const wchar_t* name, const wchar_t* format, std::span<const tresk::format::Argument> arguments);
    INT_PTR IndexOf(const wchar_t* name) const;

    CTypedPtrArray<CPtrArray, CLog*> m_logs;
    bool m_enabled = true;
    CCriticalSection m_lock;
};
