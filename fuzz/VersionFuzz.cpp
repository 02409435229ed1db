// Fuzz target for the version parser and vercmp: the input, read as UTF-8
// and cut at its first NUL byte, is parsed into a tVersion, which is
// formatted and read back; its halves are compared both ways.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <tresk/core/system/Version.h>
#include <tresk/platform/base/CodePage.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bytes = bytes.substr(0, bytes.find('\0'));
    const CString text(std::wstring_view(tresk::codepage::FromUtf8(bytes)));

    tVersion version;
    if (version.SetFromString(text)) {
        tVersion again;
        // The four-digit form of a minor part from 0 to 9999 reads back as it was.
        if (version.minor >= 0 && version.minor <= 9999 && version.major > 0 &&
            again.SetFromString(version.FormatVersion(false)) &&
            (again.major != version.major || again.minor != version.minor)) {
            std::abort();
        }
        version.FormatVersion(true);
        version.Compare(again);
    }

    const int half = text.GetLength() / 2;
    const CString first = text.Left(half), second = text.Mid(half);
    const int forward = vercmp(first, second), backward = vercmp(second, first);
    if ((forward < 0) != (backward > 0) || (forward == 0) != (backward == 0)) std::abort();
    if (vercmp(text, text) != 0) std::abort();
    return 0;
}
