// OptionalMessages: messages the user can switch off with the box's check
// box "Diese Meldung immer zeigen". Each switched-off message is a DWORD
// value 0, named by the message's id, under one key below HKEY_CURRENT_USER
// that the host names at start-up. Until it does, every message shows and
// nothing is written or deleted.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/system/MessageSink.h>

class TRESK_API OptionalMessages {
public:
    static void SetRegistryPath(const CString& key);
    // -1 without a box when the message is switched off; else the box's
    // result. The caption follows the icon of `type` ("Hinweis", "Fehler",
    // "Warnung", translated; else the application's name). A box left with
    // the check box cleared by a button switches the message off.
    static int ShowMessage(const CString& text, int type, const wchar_t* id);
    static bool IsMessageDeactivated(const wchar_t* id);
    static void DeactivateMessage(const wchar_t* id);
    // Switches every message on again.
    static void Reset();

private:
    static CString s_strOptionalMessagesKey;
};
