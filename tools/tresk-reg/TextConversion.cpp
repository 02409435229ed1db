// Text conversions through the library's code-page functions.
#include "TextConversion.h"

#include <climits>

#include <tresk/platform/base/CodePage.h>

namespace treskreg {

// The first call measures, the second fills. The length is passed explicitly, so zeros inside the
// text are converted too and no terminator is added.
std::wstring Widen(std::string_view bytes, UINT codePage) {
    // The converters count in int and treat a zero length as an error, so both cases end here with
    // an empty text.
    if (bytes.empty() || bytes.size() > INT_MAX) return {};
    const int size = static_cast<int>(bytes.size());
    const int needed = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(needed), L'\0');
    if (needed > 0) MultiByteToWideChar(codePage, 0, bytes.data(), size, text.data(), needed);
    return text;
}

std::string Narrow(std::wstring_view text, UINT codePage, bool* lossy) {
    // Set before the early return, so that an empty text reports no loss.
    if (lossy) *lossy = false;
    if (text.empty() || text.size() > INT_MAX) return {};
    const int size = static_cast<int>(text.size());
    // A failed conversion gives 0 here and thus an empty result, with `lossy` left false.
    const int needed = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(needed), '\0');
    BOOL usedDefault = FALSE;
    if (needed > 0) {
        WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(), needed, nullptr, lossy ? &usedDefault : nullptr);
    }
    if (lossy) *lossy = usedDefault != FALSE;
    return bytes;
}

}  // namespace treskreg
