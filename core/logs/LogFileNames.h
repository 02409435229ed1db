// The names of the logger's own files. Internal to the library.
#pragma once

#include <tresk/platform/base/String.h>

namespace tresk::logs {

// "Log_<year>.<month>.<day>.csv" of the local date now.
CString DailyLogName();
// Whether `name` is one of the logger's files: the daily form
// "Log_<digits>.<digits>.<digits>.csv", or "<stem>.csv" for a non-empty
// `stem`, either followed by "_<digits>" tick suffixes before ".csv";
// compared without regard to case.
bool IsOwnLogFileName(const CString& name, const CString& stem);

}  // namespace tresk::logs
