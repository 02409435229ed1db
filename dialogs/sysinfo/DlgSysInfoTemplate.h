// The control ids of the system-information dialog's template and the names
// of its settings. Internal to the library.
#pragma once

namespace tresk::dialogs {

inline constexpr int kSysInfoPrint = 1005;
inline constexpr int kSysInfoSystemProgram = 1006;
inline constexpr int kSysInfoList = 1007;
// The timer that fills the list once the dialog shows.
inline constexpr UINT_PTR kSysInfoFillTimer = 1024;

// Below the dialog's registry key.
inline constexpr wchar_t kSysInfoSettingsKey[] = L"DlgSysInfo";
// The absolute path of the system's information program, a text value of
// the settings key; without one the button starts nothing.
inline constexpr wchar_t kSysInfoProgramValue[] = L"SystemInfoProgram";

}  // namespace tresk::dialogs
