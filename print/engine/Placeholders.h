// Putting a value into a print text's "%s" placeholders. Internal to the
// library.
#pragma once

#include <tresk/platform/base/String.h>

namespace tresk::print {

// The value goes into every "%s" of the text, or becomes the text when it
// has none.
inline void ShowInPlaceholders(CString& text, const CString& value) {
    if (text.Find(L"%s") < 0) {
        text = value;
    } else {
        text.Replace(L"%s", value);
    }
}

}  // namespace tresk::print
