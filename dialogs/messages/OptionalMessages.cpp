// OptionalMessages over the registry utilities and advMessageBox.
#include <tresk/dialogs/messages/OptionalMessages.h>

#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/dialogs/messages/AdvMessageBox.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/system/registry/RegistryTypes.h>

// Shows a message box only while no stored value has switched its id off. ShowMessage asks
// IsMessageDeactivated first, then opens the box and passes a cleared check box on to
// DeactivateMessage, so the choice counts from the next call with the same id. The static key path
// is shared by all callers, and SetRegistryPath has to run before them for choices to be read or
// stored.
CString OptionalMessages::s_strOptionalMessagesKey;

namespace {

CString CaptionFor(int type) {
    const UINT icon = static_cast<UINT>(type) & 0xF0;
    if (icon & MB_ICONINFORMATION) return tresk::TranslateLibraryText("Hinweis");
    // The error icon, 0x10, shares a bit with the warning icon, 0x30, so it is compared whole and
    // before the mask test below.
    if (icon == MB_ICONERROR) return tresk::TranslateLibraryText("Fehler");
    if (icon & (MB_ICONQUESTION | MB_ICONWARNING)) return tresk::TranslateLibraryText("Warnung");
    return CString();
}

// An id names a value under the key: without a key or an id there is none.
bool HasPlace(const CString& key, const wchar_t* id) { return !key.IsEmpty() && id && *id; }

}  // namespace

void OptionalMessages::SetRegistryPath(const CString& key) { s_strOptionalMessagesKey = key; }

int OptionalMessages::ShowMessage(const CString& text, int type, const wchar_t* id) {
    if (IsMessageDeactivated(id)) return -1;
    const CString caption = CaptionFor(type);
    const CString checkText = tresk::TranslateLibraryText("Diese Meldung immer zeigen");
    int state = 1;
    const int result = advMessageBox(text, nullptr, static_cast<UINT>(type), caption, checkText, &state);
    if (state == 0) DeactivateMessage(id);
    return result;
}

bool OptionalMessages::IsMessageDeactivated(const wchar_t* id) {
    if (!HasPlace(s_strOptionalMessagesKey, id)) return false;
    bool shown = true;
    // A value that cannot be read leaves the message switched on.
    return RegistryUtils::QueryBoolValue(HKEY_CURRENT_USER, s_strOptionalMessagesKey, id, shown) && !shown;
}

void OptionalMessages::DeactivateMessage(const wchar_t* id) {
    if (!HasPlace(s_strOptionalMessagesKey, id)) return;
    RegistryUtils::SetBoolValue(HKEY_CURRENT_USER, s_strOptionalMessagesKey, id, false);
}

void OptionalMessages::Reset() {
    // An empty subkey can name the root key itself, so it must not reach the recursive delete.
    if (s_strOptionalMessagesKey.IsEmpty()) return;
    RegistryUtils::DeleteKeyRecursive(HKEY_CURRENT_USER, s_strOptionalMessagesKey);
}
