// CPugiXmlUtils: files in the encoding their declaration names, texts,
// failures the parser reports, printing and removing children.
#include <tresk/treefiles/xml/PugiXmlUtils.h>

#include <gtest/gtest.h>

#include <string>

#include "support/ScratchFolder.h"

namespace {

using namespace std::string_literals;

TEST(PugiXmlUtils, FilesAreReadInTheEncodingTheirDeclarationNames) {
    tresk::testing::ScratchFolder folder;
    // E4 on its own is not valid UTF-8, so the file can be read only by following its declaration.
    folder.Write("latin.xml", "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><a v=\"\xE4\"/>");
    // UTF-16 with the low byte first and no byte-order mark. \0001 is a zero byte in three octal
    // digits followed by the character 1, and \x36 is the character 6; written as \01 or \06, the
    // digits would be swallowed by the escape.
    folder.Write("wide.xml", "<\0?\0x\0m\0l\0 \0e\0n\0c\0o\0d\0i\0n\0g\0=\0\"\0u\0t\0f\0-\0001\0\x36\0\"\0?\0>\0"
                             "<\0a\0 \0v\0=\0\"\0\xE4\0\"\0/\0>\0"s);
    for (const char* name : {"latin.xml", "wide.xml"}) {
        pugi::xml_document doc;
        ASSERT_TRUE(CPugiXmlUtils::readInViaFile(folder.Path(name), doc)) << name;
        // Whatever the file's encoding, the document holds UTF-8, so both files give the same two
        // bytes.
        EXPECT_STREQ(doc.child("a").attribute("v").value(), "\xC3\xA4") << name;
    }
}

TEST(PugiXmlUtils, MissingEmptyAndMalformedFilesFail) {
    tresk::testing::ScratchFolder folder;
    folder.Write("empty.xml", "");
    folder.Write("bad.xml", "<a><b></a>");
    pugi::xml_document doc;
    // Gives the document some content, to show what a failed read does to it.
    doc.append_child("kept");
    EXPECT_FALSE(CPugiXmlUtils::readInViaFile(folder.Path("missing.xml"), doc));
    EXPECT_FALSE(CPugiXmlUtils::readInViaFile(folder.Path("empty.xml"), doc));
    // A missing or empty file leaves the document alone. This has to be checked before the
    // malformed file, because pugixml drops the old content when it loads a text.
    EXPECT_TRUE(doc.child("kept"));
    EXPECT_FALSE(CPugiXmlUtils::readInViaFile(folder.Path("bad.xml"), doc));
}

TEST(PugiXmlUtils, TextsReportWhatTheParserFound) {
    pugi::xml_document doc;
    // An empty text is a failure, not an empty document.
    EXPECT_FALSE(CPugiXmlUtils::readInViaXmlString(CString(), doc));
    EXPECT_TRUE(CPugiXmlUtils::readInViaXmlString(L"<a t=\"\u20ac\"/>", doc));
    EXPECT_STREQ(doc.first_child().name(), "a");
    EXPECT_STREQ(doc.first_child().attribute("t").value(), "\xE2\x82\xAC");
    EXPECT_FALSE(CPugiXmlUtils::readInViaXmlString(L"<a><b></a>", doc));
}

TEST(PugiXmlUtils, TheOneLineFormKeepsBreaksInsideContent) {
    pugi::xml_document doc;
    ASSERT_TRUE(CPugiXmlUtils::readInViaXmlString(L"<r><a>line1\nline2\tend</a><b/></r>", doc));
    // Without formatting nothing is added between elements, and the break and tab inside the text
    // are kept as content. Stripping all breaks from the formatted output would damage them.
    EXPECT_EQ(CPugiXmlUtils::xmlToString(doc, false).Str(),
              std::wstring(L"<?xml version=\"1.0\"?><r><a>line1\nline2\tend</a><b/></r>"));
    EXPECT_EQ(CPugiXmlUtils::xmlToString(doc, true).Str(),
              std::wstring(L"<?xml version=\"1.0\"?>\n<r>\n\t<a>line1\nline2\tend</a>\n\t<b />\n</r>\n"));
    pugi::xml_node root = doc.child("r");
    // For a node the third argument decides about line breaks: true puts the elements on separate
    // lines but without tabs, false gives the one-line form. A node is printed without the XML
    // declaration.
    EXPECT_EQ(CPugiXmlUtils::xmlToString(root, true, true).Str(),
              std::wstring(L"<r>\n<a>line1\nline2\tend</a>\n<b />\n</r>\n"));
    EXPECT_EQ(CPugiXmlUtils::xmlToString(root, true, false).Str(),
              std::wstring(L"<r><a>line1\nline2\tend</a><b/></r>"));
}

TEST(PugiXmlUtils, DeleteAllChildrenKeepsTheAttributes) {
    pugi::xml_document doc;
    ASSERT_TRUE(CPugiXmlUtils::readInViaXmlString(L"<r k=\"v\"><a/>text<b><c/></b></r>", doc));
    pugi::xml_node root = doc.child("r");
    // Text nodes go as well as elements, together with everything below them; only the node itself
    // and its attributes stay.
    CPugiXmlUtils::deleteAllChildren(root);
    EXPECT_FALSE(root.first_child());
    EXPECT_STREQ(root.attribute("k").value(), "v");
    // An empty node handle is allowed and does nothing.
    CPugiXmlUtils::deleteAllChildren(pugi::xml_node());
}

}  // namespace
