// The monitors a window can be shown on: the screens of the Qt application.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

struct HMONITOR__;
using HMONITOR = HMONITOR__*;

// What MonitorFromRect gives for a rectangle that lies on no monitor.
inline constexpr DWORD MONITOR_DEFAULTTONULL = 0x0;
inline constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 0x1;

// The monitor that holds the largest part of `rect` (screen coordinates);
// for a rectangle on none, null or the primary monitor as `flags` say.
TRESK_API HMONITOR MonitorFromRect(const RECT* rect, DWORD flags);
