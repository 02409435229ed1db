// Rich-text documents in a Qt text document, the content of the rich-edit
// control: filling one from a document and reading one back. What Qt cannot
// hold exactly (the face the interface named, sizes in twips, a picture's
// own bytes) rides along in the Qt formats, so a document read back is the
// one filled in. Internal to the window layer.
#pragma once

#include <QTextCharFormat>

#include <tresk/platform/ui/controls/RichText.h>

class QTextDocument;

namespace tresk::ui::richtext {

// Replaces the Qt document's content by `document`.
void FillQtDocument(QTextDocument& target, const Document& document);
// The Qt document's content; text without a format of its own has `defaults`.
Document ReadQtDocument(const QTextDocument& source, const CharacterFormat& defaults);
// The Qt form of a character format.
QTextCharFormat QtCharFormat(const CharacterFormat& format);

}  // namespace tresk::ui::richtext
