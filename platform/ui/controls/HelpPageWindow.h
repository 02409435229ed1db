// The help window: a top-level window of the interface thread that shows one
// local HTML page at a time (a QTextBrowser), the way the system's help
// viewer shows the topics of compiled help. Links inside the page lead to
// other local pages; nothing is fetched from the network and no program is
// started from it. Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

class QWidget;

namespace tresk::ui {

// Shows the HTML file `file` (a local path), scrolled to `anchor` when one is
// given, in the help window, which is made on first use and raised. False,
// nothing shown, when the file is no readable regular file or no window can
// be made on the calling thread.
TRESK_TESTABLE bool ShowHelpPage(const CString& file, const CString& anchor);

// The page the help window shows (its local path), empty while it shows none.
TRESK_TESTABLE CString ShownHelpPage();

// The help window's widget, for pictures; null before the first page.
TRESK_TESTABLE QWidget* HelpPageWidget();

// Closes and deletes the help window.
TRESK_TESTABLE void CloseHelpPage();

}  // namespace tresk::ui
