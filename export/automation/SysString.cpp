// Counted wide texts: a UINT character count, then the characters and a
// terminator, in one allocation; the BSTR points at the first character.
#include <tresk/export/automation/SysString.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

constexpr std::size_t kHeader = sizeof(wchar_t) >= sizeof(UINT) ? sizeof(wchar_t) : sizeof(UINT);

UINT* HeaderOf(BSTR text) { return reinterpret_cast<UINT*>(reinterpret_cast<char*>(text) - kHeader); }

}  // namespace

// Any UINT length fits the allocation's size.
static_assert(sizeof(std::size_t) > sizeof(UINT));

BSTR SysAllocStringLen(const wchar_t* text, UINT length) {
    char* block = static_cast<char*>(std::malloc(kHeader + (std::size_t{length} + 1) * sizeof(wchar_t)));
    if (!block) return nullptr;
    std::memcpy(block, &length, sizeof length);
    BSTR characters = reinterpret_cast<BSTR>(block + kHeader);
    if (text) {
        std::wmemcpy(characters, text, length);
    } else {
        std::wmemset(characters, L'\0', length);
    }
    characters[length] = L'\0';
    return characters;
}

BSTR SysAllocString(const wchar_t* text) {
    if (!text) return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(std::wcslen(text)));
}

void SysFreeString(BSTR text) {
    if (text) std::free(HeaderOf(text));
}

UINT SysStringLen(BSTR text) {
    if (!text) return 0;
    UINT length;
    std::memcpy(&length, HeaderOf(text), sizeof length);
    return length;
}
