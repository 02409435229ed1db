// The translation of the library's own texts through its translation module;
// without it (before start-up, after shutdown) their German display text.
// Internal to the library.
#pragma once

#include <tresk/platform/base/String.h>

namespace tresk {

// A code-page-1252 key ("@context@German text").
CString TranslateLibraryText(const char* key);
CString TranslateLibraryText(const wchar_t* key);

}  // namespace tresk
