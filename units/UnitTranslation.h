// The translation of the units' texts through the library's own translation
// module; without it (before start-up, after shutdown) their German display text.
#pragma once

#include <tresk/platform/base/String.h>

namespace tresk::units {

// A code-page-1252 key ("@context@German text").
CString TranslateUnitText(const char* key);
CString TranslateUnitText(const wchar_t* key);

}  // namespace tresk::units
