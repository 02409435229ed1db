// CPugiXmlUtils: XML documents through pugixml (its UTF-8 build): loading a
// file in the encoding its declaration names, loading a text, printing a
// document or a node into a text, and removing a node's children. Callers
// get pugixml's own document and node types; texts are converted at this
// boundary.
#pragma once

#include <cstddef>
#include <string>

#include <pugixml.hpp>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

// Collects every block of bytes pugixml prints.
class TRESK_API xml_string_writer : public pugi::xml_writer {
public:
    void write(const void* data, std::size_t size) override;

    std::string result;
};

class TRESK_API CPugiXmlUtils {
public:
    // Loads the file into `doc` in the encoding its declaration names
    // ("ISO-8859-1", "UTF-8" or "UTF-16", without regard to case), else in the
    // encoding pugixml detects. False for a missing or empty file (`doc`
    // untouched) and when the parser reports a failure.
    static bool readInViaFile(CString path, pugi::xml_document& doc);
    // Loads the text into `doc`. False for an empty text (`doc` untouched)
    // and when the parser reports a failure.
    static bool readInViaXmlString(CString xml, pugi::xml_document& doc);
    // The document printed with one TAB per level, or without `keepLayout`
    // on one line, with no breaks or indentation added (content unchanged).
    static CString xmlToString(pugi::xml_document& doc, bool keepLayout);
    // The node printed with line breaks and no indentation, or without
    // `keepLayout` on one line.
    static CString xmlToString(pugi::xml_node& node, bool noDeclaration, bool keepLayout);
    // Removes every child of the node, first to last; its attributes stay.
    static void deleteAllChildren(pugi::xml_node node);

private:
    virtual void NotInstantiable() = 0;
};
