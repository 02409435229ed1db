// What the editions ask of the layers above them: the list dialog of the
// dialog framework, which installs it when the library loads, and the
// keyboard's state (tests replace both); and the rule that finds a
// development workspace in a folder. Internal to the library.
#pragma once

#include <functional>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedArrays.h>

class CWnd;

namespace tresk::regions {

// The list dialog (CDlgStringSelect::ShowSelection): the index of the item
// chosen, -1 when the user cancelled.
using StringChoice = std::function<int(const CStringArray& items, const CString& title, const wchar_t* preselect,
                                       int skipSingle, CWnd* parent)>;
// Installs the dialog (empty: none, every choice is cancelled) and returns
// the one before.
TRESK_TESTABLE StringChoice SetStringChoice(StringChoice choice);
int ShowStringChoice(const CStringArray& items, const CString& title, const wchar_t* preselect, int skipSingle,
                     CWnd* parent);

// Whether a key is held down (GetAsyncKeyState by default).
using KeyHeldQuery = std::function<bool(int virtualKey)>;
TRESK_TESTABLE KeyHeldQuery SetKeyHeldQuery(KeyHeldQuery query);
bool IsKeyHeld(int virtualKey);

// The workspace of a module folder: the last folder name before its first
// "/BIN/" (compared without regard to case); false when there is none.
TRESK_TESTABLE bool WorkspaceNameOf(const CString& moduleFolder, CString& name);

}  // namespace tresk::regions
