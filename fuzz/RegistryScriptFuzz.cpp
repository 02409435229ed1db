// Fuzz target for the registry-script reader of tresk-reg. Every input must
// end in a script or in a refusal with its reason; a script that was read
// names only keys below the five roots, and its texts hold whole characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <tresk/platform/system/registry/RegistryTypes.h>

#include "../tools/tresk-reg/RegistryScript.h"
#include "../tools/tresk-reg/ValueText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const treskreg::ReadScript script =
        treskreg::ReadRegistryScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!script.error.IsEmpty()) return 0;
    for (const treskreg::ScriptKey& key : script.keys) {
        if (!key.key.root) std::abort();
        for (const treskreg::ScriptValue& value : key.values) {
            if (!value.remove && treskreg::IsText(value.type) && value.data.size() % sizeof(wchar_t) != 0) std::abort();
        }
    }
    return 0;
}
