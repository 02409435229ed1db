// Reading the id lists of controls that functions with a first id and
// further ids as variable arguments take. Internal to the library.
#pragma once

#include <cstdarg>
#include <vector>

#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

namespace tresk::dialogs {

// The controls of `dialog` named by `firstId` and the ids that follow in
// `rest`, in order, up to the first 0. An id that names no control is
// skipped; such an id above 65535 ends the list there, compared as an
// unsigned number or, with `signedIds`, as a signed one (so that a missing
// negative id is skipped).
std::vector<HWND> ListedControls(HWND dialog, UINT firstId, va_list rest, bool signedIds);

}  // namespace tresk::dialogs
