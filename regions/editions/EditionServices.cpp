// The list dialog and keyboard seams of the editions, and the workspace rule.
#include <tresk/regions/editions/EditionServices.h>

#include <tresk/core/files/DirPath.h>
#include <tresk/core/files/PathSplit.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/platform/system/ReplaceableFunction.h>
#include <tresk/platform/ui/window/Input.h>
#include <tresk/platform/ui/window/UiApplication.h>

namespace tresk::regions {
namespace {

tresk::detail::ReplaceableFunction<StringChoice>& StringChoiceHook() {
    static tresk::detail::ReplaceableFunction<StringChoice> hook;
    return hook;
}

tresk::detail::ReplaceableFunction<KeyHeldQuery>& KeyHeldHook() {
    static tresk::detail::ReplaceableFunction<KeyHeldQuery> hook;
    return hook;
}

}  // namespace

StringChoice SetStringChoice(StringChoice choice) { return StringChoiceHook().Replace(std::move(choice)); }

int ShowStringChoice(const CStringArray& items, const CString& title, const wchar_t* preselect, int skipSingle,
                     CWnd* parent) {
    const auto choice = StringChoiceHook().Current();
    return choice ? (*choice)(items, title, preselect, skipSingle, parent) : -1;
}

KeyHeldQuery SetKeyHeldQuery(KeyHeldQuery query) { return KeyHeldHook().Replace(std::move(query)); }

bool IsKeyHeld(int virtualKey) {
    const auto query = KeyHeldHook().Current();
    if (query) return (*query)(virtualKey);
    // Keys are held only as of the input the window layer passed on, on the
    // interface thread; elsewhere asking would only make that thread's
    // window state.
    return tresk::ui::IsInterfaceThread() && GetAsyncKeyState(virtualKey) != 0;
}

bool WorkspaceNameOf(const CString& moduleFolder, CString& name) {
    const CString folder = tresk::paths::WithForwardSlashes(moduleFolder);
    const wchar_t* found = kovStrUtil::FindNoCase(folder, L"/BIN/");
    if (!found) return false;
    const CString before = folder.Left(static_cast<int>(found - static_cast<const wchar_t*>(folder)));
    name = CDirPath(before + L"/").GetDirName();
    return true;
}

}  // namespace tresk::regions
