// CCmdTarget: the base of every class that receives messages and commands
// through a message map. The map of a class is found from its most derived
// level to its bases, and the first matching entry handles the message.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Object.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class CCmdTarget;

namespace tresk::ui {

// One message as a handler sees it. `id` and `code` are the command or
// notification id and code; `result` is what the window procedure returns.
struct MessageCall {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT id;
    UINT code;
    void* extra;
    LRESULT result;
};

// Calls the handler of an entry; FALSE when the handler declined the message
// (the "_EX" forms), so that the search continues.
using MessageHandler = BOOL (*)(CCmdTarget* target, MessageCall& call);

}  // namespace tresk::ui

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    // WM_COMMAND and WM_NOTIFY entries: the notification code and the range
    // of control ids they take.
    UINT nCode;
    UINT nID;
    UINT nLastID;
    // For ON_REGISTERED_MESSAGE: the variable that holds the message number.
    const UINT* pnRegisteredMessage;
    tresk::ui::MessageHandler pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The notification code that ON_COMMAND entries take: a menu, accelerator or
// button command.
inline constexpr UINT CN_COMMAND = 0;

class TRESK_API CCmdTarget : public CObject {
public:
    CCmdTarget() = default;

    // Looks for a WM_COMMAND entry (nCode a command's notification code) or,
    // when the high word of nCode is WM_NOTIFY, a WM_NOTIFY entry for the
    // notification code in its low word; `extra` carries the WM_NOTIFY
    // arguments. TRUE when an entry handled it. With `pHandlerInfo` set the
    // handler is only looked for, not called.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

    // The entry of this object's map, from the most derived class on, that
    // takes `message` (with `code` and `id` for commands and notifications).
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Carries the arguments of a WM_NOTIFY through OnCmdMsg.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// In a class that has its own message map.
#define DECLARE_MESSAGE_MAP()                                \
protected:                                                   \
    static const AFX_MSGMAP* GetThisMessageMap();            \
    const AFX_MSGMAP* GetMessageMap() const override;
