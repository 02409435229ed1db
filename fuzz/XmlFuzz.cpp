// Fuzz target for the XML readers of CPugiXmlUtils (a file in the encoding
// its declaration names, and a text) and for printing what they read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <pugixml.hpp>

#include <tresk/platform/base/CodePage.h>
#include <tresk/treefiles/xml/PugiXmlUtils.h>

#include "ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tresk::fuzzing::ScratchFile file;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    pugi::xml_document fromFile;
    if (CPugiXmlUtils::readInViaFile(file.Write(bytes), fromFile)) {
        CPugiXmlUtils::xmlToString(fromFile, true);
        pugi::xml_node root = fromFile.first_child();
        CPugiXmlUtils::xmlToString(root, false, false);
        CPugiXmlUtils::deleteAllChildren(root);
    }
    pugi::xml_document fromText;
    if (CPugiXmlUtils::readInViaXmlString(CString(tresk::codepage::FromUtf8(bytes).c_str()), fromText)) {
        CPugiXmlUtils::xmlToString(fromText, false);
    }
    return 0;
}
