// Fuzz target for the RTF reader of the rich-edit control: any bytes are
// read without a crash, a read past the end or unbounded memory, and what
// the writer makes of a document reads back as the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <tresk/platform/ui/controls/RtfReader.h>
#include <tresk/platform/ui/controls/RtfWriter.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tresk::ui::richtext;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<Document> document = ReadRtf(bytes);
    if (!document) return 0;
    if (document->paragraphs.empty()) std::abort();
    const std::optional<Document> again = ReadRtf(WriteRtf(*document));
    if (!again || *again != *document) std::abort();
    return 0;
}
