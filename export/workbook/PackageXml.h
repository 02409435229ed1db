// What the readers of a package's XML parts share: parsing a part (which may
// hold no document type declaration), names without their prefix, numbers
// of attributes and texts, the kept form of an element, and the refusal a
// reader raises for a part it cannot accept. Internal to the library.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace tresk::workbook {

// Ends the reading of a package; ReadXlsx turns it into its failure.
class PackageRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const std::string& why);

// Parses `content` (which the document then uses in place) and returns its
// root element.
pugi::xml_node ParseXmlPart(pugi::xml_document& document, std::string& content, std::string_view part);

// The name after the prefix ("x:c" gives "c").
std::string_view LocalName(const char* name);
bool IsNamed(pugi::xml_node node, std::string_view localName);
// The first child element of that local name.
pugi::xml_node ChildNamed(pugi::xml_node node, std::string_view localName);
// The attribute of that local name, whatever its prefix.
pugi::xml_attribute AttributeNamed(pugi::xml_node node, std::string_view localName);

std::optional<double> ParseNumber(std::string_view text);
std::optional<std::uint32_t> ParseUnsigned(std::string_view text);
// Numbers of attributes: nothing when absent, a refusal when malformed.
std::optional<double> NumberAttribute(pugi::xml_node node, const char* name);
std::optional<std::uint32_t> UnsignedAttribute(pugi::xml_node node, const char* name);
bool BooleanAttribute(pugi::xml_node node, const char* name);

// The element as the writer writes it again: its name and its children's
// without the part's prefix, its attributes without those of other
// namespaces, and no more than `depth` levels of children; elements of other
// namespaces are left out. Refused when a text is not valid UTF-8.
std::string KeptElement(pugi::xml_node node, int depth);

}  // namespace tresk::workbook
