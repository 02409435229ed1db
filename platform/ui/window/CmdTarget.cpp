// Message-map search of CCmdTarget.
#include <tresk/platform/ui/window/CmdTarget.h>

#include <tresk/platform/ui/window/WindowMessages.h>

namespace {

// Walks message maps from the object's own level to its bases, taking entries in table order; an
// entry with a null pfn ends a table, and a null base function or map ends the walk.
// FindMessageEntry stops at the first match and leaves the call to its caller, while OnCmdMsg
// calls matches until one accepts.
bool EntryTakes(const AFX_MSGMAP_ENTRY& entry, UINT message, UINT code, UINT id) {
    // The variable is read at each search, so the number may be assigned after the table is built;
    // code and ids play no part.
    if (entry.pnRegisteredMessage) return *entry.pnRegisteredMessage == message;
    if (entry.nMessage != message) return false;
    if (message != WM_COMMAND && message != WM_NOTIFY) return true;
    return entry.nCode == code && entry.nID <= id && id <= entry.nLastID;
}

}  // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // Just the end marker: the root level matches nothing and has no base.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry) {
            if (EntryTakes(*entry, message, code, id)) return entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    const UINT codeWord = static_cast<UINT>(nCode);
    // For example, nCode 0x004EFFFE has WM_NOTIFY in its high word; its low word 0xFFFE is -2 as a
    // SHORT and becomes the code 0xFFFFFFFE.
    const bool notify = HIWORD(codeWord) == WM_NOTIFY;
    const UINT message = notify ? WM_NOTIFY : WM_COMMAND;
    // Notification codes are negative 16-bit numbers in the low word; the
    // entries keep them as full 32-bit codes.
    const UINT code = notify ? static_cast<UINT>(static_cast<SHORT>(LOWORD(codeWord))) : codeWord;
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry) {
            if (!EntryTakes(*entry, message, code, nID)) continue;
            if (pHandlerInfo) return TRUE;
            tresk::ui::MessageCall call{message, 0, 0, nID, code, pExtra, 0};
            // A handler that declines lets later entries, and then the base maps, have their turn.
            if (entry->pfn(this, call)) return TRUE;
        }
    }
    return FALSE;
}
