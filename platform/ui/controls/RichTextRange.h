// The rich-edit control's EM_FORMATRANGE: a range of its text laid out in
// whole lines in a rectangle of twips, measured and drawn on device
// contexts. Internal to the window layer.
#pragma once

#include <tresk/platform/ui/controls/RichEditCtrl.h>
#include <tresk/platform/ui/controls/RichText.h>

class QTextDocument;

namespace tresk::ui::richtext {

// Answers EM_FORMATRANGE for the control's content; text without a format
// of its own has `defaults`.
LRESULT FormatRange(const QTextDocument& content, const CharacterFormat& defaults, WPARAM draw, FORMATRANGE* range);

}  // namespace tresk::ui::richtext
