// The two string classes, instantiated once in the library.
#include <tresk/platform/base/String.h>

#include <tresk/platform/base/CodePage.h>

namespace tresk::detail {

std::wstring WidenAnsi(std::string_view bytes) { return codepage::ToWide(bytes, codepage::kAnsi); }

std::string NarrowAnsi(std::wstring_view text) { return codepage::FromWide(text, codepage::kAnsi); }

}  // namespace tresk::detail

template class CStringT<wchar_t>;
template class CStringT<char>;
