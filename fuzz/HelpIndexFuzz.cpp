// Fuzz target for the help's topic lists: each input line is read as a line
// of an alias file and of a help index. Nothing may crash, and every line
// that is kept must have a usable id and a topic that stays below its base.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <tresk/online/help/HelpIndex.h>
#include <tresk/platform/base/CodePage.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const CString line(std::wstring_view(tresk::codepage::ToWide(rest.substr(0, end), 1252)));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (const auto alias = tresk::help::ParseAliasLine(line)) {
            if (alias->id == 0 || !tresk::help::IsSafeTopic(alias->file)) std::abort();
        }
        if (const auto index = tresk::help::ParseIndexLine(line)) {
            if (!tresk::help::IsSafeTopic(index->topic)) std::abort();
        }
    }
    return 0;
}
