// The system's warning sounds: the beep of the kind of message box given.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

// Sounds the beep of the message-box icon type (MB_ICONHAND, ...; 0xFFFFFFFF
// the simple beep). FALSE when there is no display to sound it on.
TRESK_API BOOL MessageBeep(UINT type);
