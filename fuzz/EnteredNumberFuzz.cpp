// Fuzz target for the numbers typed into the value dialogs: an accepted
// entry is finite, is what the C library reads from it (its comma made a
// point), and its shortest text reads back as exactly the same number; a
// refused entry leaves the number alone. The first byte of an input chooses
// the encoding of the rest (UTF-8 or UTF-16 little-endian units).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>
#include <string_view>

#include <tresk/dialogs/values/NumberEntry.h>

#include "WideInput.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) tresk::fuzzing::Fail("entered number", what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::wstring text = tresk::fuzzing::WideInput(bytes, (data[0] & 1) != 0);
    text = text.substr(0, text.find(L'\0'));

    constexpr double kUntouched = -1234.5;
    double number = kUntouched;
    if (!tresk::dialogs::ReadEnteredNumber(CString(text.c_str()), number)) {
        Check(number == kUntouched, "a refused entry changed the number");
        return 0;
    }
    Check(std::isfinite(number), "an accepted entry is not finite");
    std::wstring pointed = text;
    for (wchar_t& c : pointed) {
        if (c == L',') c = L'.';
    }
    Check(std::wcstod(pointed.c_str(), nullptr) == number, "the entry reads otherwise in the C library");
    double again = kUntouched;
    Check(tresk::dialogs::ReadEnteredNumber(tresk::dialogs::FormatEnteredNumber(number), again) && again == number,
          "the number's text does not read back as the number");
    return 0;
}
