// Fuzz target for the translation-file reader: the file's encoding, its lines,
// the separator, the escapes, context tags and the trailing-character rule.
// Every input must load without a crash; malformed lines are skipped.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <tresk/core/translation/TranslationFile.h>

#include "ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tresk::fuzzing::ScratchFile file;
    const CString& path = file.Write(std::string_view(reinterpret_cast<const char*>(data), size));
    CTranslationFile translations(path, L"FR");
    CString target;
    translations.Lookup(L"Abbrechen", target);
    translations.Lookup(L"@Dialog@\xD6" L"ffnen", target);
    return 0;
}
