// The window searches: by the start of a class name or of a window text.
// Each search walks the descendants in the layer's enumeration order.
#include <tresk/dialogs/utilities/WndUtil.h>

#include <cwchar>
#include <string_view>

#include <tresk/platform/base/Characters.h>
#include <tresk/platform/ui/window/WindowFunctions.h>

namespace {

// Carries the wanted prefix into an enumeration callback and the matching window back out, by way
// of the LPARAM. A callback returns TRUE to go on and FALSE to stop, so `found` holds the first
// match. The object lives on the stack of the search function and only views the caller's string,
// which is enough because the enumeration ends before that function returns.
struct Search {
    std::wstring_view wanted;
    HWND found = nullptr;
};

BOOL MatchClassName(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<Search*>(lParam);
    // Holds 63 characters and the terminator, so a longer wanted prefix cannot match.
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    if (!std::wstring_view(name).starts_with(search.wanted)) return TRUE;
    search.found = window;
    return FALSE;
}

bool TitleStartsWith(HWND window, std::wstring_view wanted) {
    wchar_t title[2048] = {};
    const int length = ::GetWindowTextW(window, title, 2048);
    // A window without text never matches, not even an empty prefix; an empty title therefore
    // finds the first window that has some text.
    if (length <= 0) return false;
    const std::wstring_view text(title, static_cast<std::size_t>(length));
    return text.size() >= wanted.size() && tresk::text::CompareNoCase(text.substr(0, wanted.size()), wanted) == 0;
}

BOOL MatchTitle(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<Search*>(lParam);
    if (!TitleStartsWith(window, search.wanted)) return TRUE;
    search.found = window;
    return FALSE;
}

}  // namespace

namespace WndUtil {

HWND FindWindowByClassName(HWND parent, const wchar_t* className) {
    // An empty prefix would match the very first window enumerated.
    if (!className || !className[0]) return nullptr;
    Search search{className};
    ::EnumChildWindows(parent, MatchClassName, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace WndUtil

HWND FindWindowW(HWND parent, const wchar_t* title) {
    Search search{title ? std::wstring_view(title) : std::wstring_view()};
    if (parent) ::EnumChildWindows(parent, MatchTitle, reinterpret_cast<LPARAM>(&search));
    // Runs only when no descendant matched. The return value is not needed, since `found` tells
    // the outcome.
    if (!search.found) ::EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
