// CPugiXmlUtils over pugixml's UTF-8 build.
#include <tresk/treefiles/xml/PugiXmlUtils.h>

#include <climits>
#include <optional>
#include <string_view>

#include <tresk/platform/base/Characters.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Files.h>

namespace {

// Files larger than this are no XML documents the library loads.
constexpr std::size_t kMaxFileBytes = INT_MAX;

// Picks the encoding for the second of the two parses in readInViaFile. Only a declaration as the
// very first node counts, and its first "encoding" attribute decides; without one, or with a name
// not listed here, pugixml detects the encoding itself.
pugi::xml_encoding EncodingOfDeclaration(const pugi::xml_document& declarations) {
    const pugi::xml_node first = declarations.first_child();
    if (first.type() != pugi::node_declaration) return pugi::encoding_auto;
    for (const pugi::xml_attribute attribute : first.attributes()) {
        const std::wstring name = tresk::codepage::FromUtf8(attribute.name());
        if (tresk::text::CompareNoCase(name, L"encoding") != 0) continue;
        const std::wstring value = tresk::codepage::FromUtf8(attribute.value());
        if (tresk::text::CompareNoCase(value, L"ISO-8859-1") == 0) return pugi::encoding_latin1;
        if (tresk::text::CompareNoCase(value, L"UTF-8") == 0) return pugi::encoding_utf8;
        if (tresk::text::CompareNoCase(value, L"UTF-16") == 0) return pugi::encoding_utf16;
        return pugi::encoding_auto;
    }
    return pugi::encoding_auto;
}

// Converts only after pugixml has finished, so the conversion sees the whole text and not single
// blocks.
CString Printed(const xml_string_writer& writer) { return CString(tresk::codepage::FromUtf8(writer.result).c_str()); }

}  // namespace

void xml_string_writer::write(const void* data, std::size_t size) {
    result.append(static_cast<const char*>(data), size);
}

bool CPugiXmlUtils::readInViaFile(CString path, pugi::xml_document& doc) {
    const std::optional<std::string> bytes = tresk::files::ReadWholeFile(path.View(), kMaxFileBytes);
    if (!bytes) return false;
    pugi::xml_document declarations;
    // A trial parse into a separate document, only to get at the declaration. Its result is not
    // checked, since the first node can be usable even if the parse fails later on.
    declarations.load_buffer(bytes->data(), bytes->size(), pugi::parse_declaration, pugi::encoding_auto);
    // Leaves before `doc` is loaded, so the caller's document keeps its content.
    if (!declarations.first_child()) return false;
    const pugi::xml_encoding encoding = EncodingOfDeclaration(declarations);
    // parse_default drops the declaration, so the flag is added to keep it in `doc`.
    return doc.load_buffer(bytes->data(), bytes->size(), pugi::parse_default | pugi::parse_declaration, encoding);
}

bool CPugiXmlUtils::readInViaXmlString(CString xml, pugi::xml_document& doc) {
    if (xml.IsEmpty()) return false;
    const std::string bytes = tresk::codepage::ToUtf8(xml.View());
    // The bytes were just made as UTF-8, so the encoding is fixed, whatever a declaration in the
    // text says.
    return doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
}

CString CPugiXmlUtils::xmlToString(pugi::xml_document& doc, bool keepLayout) {
    xml_string_writer writer;
    // pugixml puts a default declaration in front when the document holds none.
    doc.save(writer, "\t", keepLayout ? pugi::format_indent : pugi::format_raw, pugi::encoding_utf8);
    return Printed(writer);
}

CString CPugiXmlUtils::xmlToString(pugi::xml_node& node, bool noDeclaration, bool keepLayout) {
    unsigned int flags = keepLayout ? pugi::format_indent : pugi::format_raw;
    if (noDeclaration) flags |= pugi::format_no_declaration;
    xml_string_writer writer;
    // The empty indent string leaves format_indent with its line breaks only.
    node.print(writer, "", flags, pugi::encoding_utf8);
    return Printed(writer);
}

void CPugiXmlUtils::deleteAllChildren(pugi::xml_node node) {
    for (pugi::xml_node child = node.first_child(); child;) {
        // Fetched before the removal, because a removed node no longer leads to its sibling.
        const pugi::xml_node next = child.next_sibling();
        node.remove_child(child);
        child = next;
    }
}
