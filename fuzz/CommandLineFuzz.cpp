// Fuzz target for splitting parameter texts into arguments. The input is a
// UTF-8 parameter text. Its arguments, each quoted and joined by blanks, must
// split into the same arguments again; no argument may be longer than the
// text it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/CommandLineArguments.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tresk::processes;
    const std::wstring text =
        tresk::codepage::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::vector<std::wstring> arguments = SplitCommandLineArguments(text);
    std::wstring quoted;
    for (const std::wstring& argument : arguments) {
        if (argument.size() > text.size()) std::abort();
        quoted += QuoteCommandLineArgument(argument);
        quoted += L' ';
    }
    if (SplitCommandLineArguments(quoted) != arguments) std::abort();
    return 0;
}
