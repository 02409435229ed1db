// DialogEx: the common start of every dialog, also of dialogs not derived
// from CDialogExt: the framework's initialisation, context-help ids and the
// translation of the window texts.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

class CDialog;
class CTranslationModule;
class CWnd;

namespace DialogEx {

// The framework's OnInitDialog; then, with a non-zero base, the help ids
// (shifted by the dialog's help-id offset when it is a CDialogExt), and with
// a translation module the translated texts of the dialog and its direct
// children. False, with nothing else done, when the framework's
// initialisation returns 0.
TRESK_API bool OnInitDialog(CDialog* dlg, DWORD helpIdBase, CTranslationModule* translation);
// The dialog gets the help id base + offset; each direct group box
// base + offset + its control id, every other direct child 0.
TRESK_API void SetContextHelpIds(CWnd* dlg, DWORD helpIdBase, DWORD offset);
// The window gets the help id base, each direct child base + its control id.
TRESK_API void SetChildsHelpIDs(CWnd* wnd, DWORD base);

}  // namespace DialogEx

// DialogEx::SetChildsHelpIDs.
TRESK_API void SetChildsHelpIds(CWnd* wnd, int base);
