// Parsing the XML parts of a package and keeping elements for the writer.
#include <tresk/export/workbook/PackageXml.h>

#include <tresk/export/workbook/XmlText.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace tresk::workbook {
namespace {

// Turns a part's bytes into a pugixml tree and gives the readers helpers that match names without
// their prefix, read numbers and write elements back as text. ParseXmlPart comes first; its nodes
// point into the caller's buffer, so the buffer and the document must both outlive them. A part
// that cannot be accepted ends in the exception Refuse throws, while ParseNumber and ParseUnsigned
// return nothing and leave that decision to their callers.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A name without a colon has an empty prefix, so elements of a part that uses no prefix still
// compare equal to one another.
std::string_view PrefixOf(const char* name) {
    const char* colon = std::strchr(name, ':');
    return colon ? std::string_view(name, static_cast<std::size_t>(colon - name)) : std::string_view();
}

// A declaration such as "xmlns:x" fails the colon test, a plain "xmlns" the comparison after it.
// "xml:space" has a colon too, so it must be let through first.
bool IsKeptAttribute(const char* name) {
    if (std::strcmp(name, "xml:space") == 0) return true;
    return std::strchr(name, ':') == nullptr && std::strcmp(name, "xmlns") != 0;
}

// With a depth of 0 an element keeps its attributes and text but no child elements; each level of
// recursion uses up one.
void AppendKept(std::string& out, pugi::xml_node node, std::string_view prefix, int depth) {
    const std::string_view local = LocalName(node.name());
    out += '<';
    out += local;
    for (const pugi::xml_attribute attribute : node.attributes()) {
        if (!IsKeptAttribute(attribute.name())) continue;
        out += ' ';
        out += attribute.name();
        out += "=\"";
        AppendEscaped(out, attribute.value(), true);
        out += '"';
    }
    // Collected apart from `out`, because only afterwards is it known whether anything was kept
    // and the short form "/>" applies.
    std::string children;
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // CDATA comes out as ordinary escaped text.
            AppendEscaped(children, child.value());
        } else if (child.type() == pugi::node_element && depth > 0 && PrefixOf(child.name()) == prefix) {
            AppendKept(children, child, prefix, depth - 1);
        }
    }
    if (children.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    out += children;
    out += "</";
    out += local;
    out += '>';
}

}  // namespace

void Refuse(const std::string& why) { throw PackageRefusal(why); }

pugi::xml_node ParseXmlPart(pugi::xml_document& document, std::string& content, std::string_view part) {
    // Whitespace that is an element's only content is kept: a text of blanks
    // is a text. A document type declaration is kept so that it can be refused.
    const unsigned flags = pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_doctype;
    // Parsing in place overwrites `content` with terminators and decoded text, so it cannot be
    // parsed a second time.
    const pugi::xml_parse_result result = document.load_buffer_inplace(content.data(), content.size(), flags);
    if (!result) Refuse(std::string(part) + ": " + result.description());
    pugi::xml_node root;
    for (const pugi::xml_node node : document.children()) {
        // The loop runs on after the root is found, so a declaration anywhere at the top level is
        // caught.
        if (node.type() == pugi::node_doctype) Refuse(std::string(part) + ": a document type declaration");
        if (node.type() == pugi::node_element && !root) root = node;
    }
    if (!root) Refuse(std::string(part) + ": no root element");
    return root;
}

std::string_view LocalName(const char* name) {
    const char* colon = std::strchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

// The character after the match is read only once strncmp has matched all of `localName`, so it is
// at most the terminator. It tells "cols" from "col".
bool IsNamed(pugi::xml_node node, std::string_view localName) {
    if (node.type() != pugi::node_element) return false;
    const char* name = node.name();
    // Most names have no prefix.
    if (std::strncmp(name, localName.data(), localName.size()) == 0 && name[localName.size()] == '\0') return true;
    return std::strchr(name, ':') && LocalName(name) == localName;
}

pugi::xml_node ChildNamed(pugi::xml_node node, std::string_view localName) {
    for (const pugi::xml_node child : node.children()) {
        if (IsNamed(child, localName)) return child;
    }
    return {};
}

// The first match in document order wins: "id" finds either "id" or "r:id".
pugi::xml_attribute AttributeNamed(pugi::xml_node node, std::string_view localName) {
    for (const pugi::xml_attribute attribute : node.attributes()) {
        if (LocalName(attribute.name()) == localName) return attribute;
    }
    return {};
}

// The whole trimmed text must be used up: " 12 " gives 12, while "12pt" and an empty text give
// nothing. from_chars also reads "inf" and "nan", which the isfinite test turns away.
std::optional<double> ParseNumber(std::string_view text) {
    text = Trimmed(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "-1" and "1.5" give nothing, and so does 4294967296, which is out of range.
std::optional<std::uint32_t> ParseUnsigned(std::string_view text) {
    text = Trimmed(text);
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> NumberAttribute(pugi::xml_node node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return std::nullopt;
    const auto value = ParseNumber(attribute.value());
    if (!value) Refuse(std::string("the attribute ") + name + " is not a number");
    return value;
}

std::optional<std::uint32_t> UnsignedAttribute(pugi::xml_node node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return std::nullopt;
    const auto value = ParseUnsigned(attribute.value());
    if (!value) Refuse(std::string("the attribute ") + name + " is not a whole number");
    return value;
}

// pugixml gives an empty string for an absent attribute, so absence reads as false. Other
// spellings are false as well, not refused.
bool BooleanAttribute(pugi::xml_node node, const char* name) {
    const std::string_view value = node.attribute(name).value();
    return value == "1" || value == "true";
}

std::string KeptElement(pugi::xml_node node, int depth) {
    std::string kept;
    AppendKept(kept, node, PrefixOf(node.name()), depth);
    // One check over the finished text covers all levels; elements that were left out cannot cause
    // a refusal.
    if (!IsValidUtf8(kept)) Refuse(std::string("the element ") + node.name() + " holds text that is not UTF-8");
    return kept;
}

}  // namespace tresk::workbook
