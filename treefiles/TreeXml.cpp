// The XML form of a tree, built with pugixml: elements for nodes, attributes
// for leaves. The tree is walked with an explicit stack, so no depth
// exhausts the call stack (pugixml prints without recursion too).
#include <tresk/treefiles/TreeItems.h>

#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/treefiles/xml/PugiXmlUtils.h>
#include <tresk/treefiles/xml/XmlNames.h>

namespace {

constexpr const wchar_t* kNotAName = L"Der Name \"%s\" ist kein g\u00fcltiger XML-Name.";
constexpr const wchar_t* kNotAText = L"Der Wert von \"%s\" enth\u00e4lt Zeichen, die XML nicht darstellen kann.";
constexpr const wchar_t* kDeclaration = L"<?xml version=\"1.0\" encoding=\"utf-8\"?>";

void ShowRefusal(const wchar_t* germanText, const CString& name) {
    CString text = tresk::TranslateLibraryText(germanText);
    text.Replace(L"%s", name.GetString());
    tresk::messages::ShowBox(text, MB_OK | MB_ICONERROR);
}

// Fills `element` with the attributes of `node`; false after the one message
// when a name or a value cannot be written.
bool AddAttributes(const CNode& node, pugi::xml_node element) {
    for (const CLeaf* leaf : node.GetLeaves()) {
        if (!tresk::treefiles::IsXmlName(leaf->m_strName.View())) {
            ShowRefusal(kNotAName, leaf->m_strName);
            return false;
        }
        const CString value = leaf->GetOnlyValue(L':');
        if (!tresk::treefiles::IsXmlText(value.View())) {
            ShowRefusal(kNotAText, leaf->m_strName);
            return false;
        }
        const std::string name = tresk::codepage::ToUtf8(leaf->m_strName.View());
        pugi::xml_attribute attribute = element.attribute(name.c_str());
        if (!attribute) attribute = element.append_attribute(name.c_str());
        attribute.set_value(tresk::codepage::ToUtf8(value.View()).c_str());
    }
    return true;
}

bool AppendElements(const CNode& root, pugi::xml_node document) {
    std::vector<std::pair<const CNode*, pugi::xml_node>> pending{{&root, document}};
    while (!pending.empty()) {
        auto [node, parent] = pending.back();
        pending.pop_back();
        if (!tresk::treefiles::IsXmlName(node->m_strName.View())) {
            ShowRefusal(kNotAName, node->m_strName);
            return false;
        }
        pugi::xml_node element = parent.append_child(tresk::codepage::ToUtf8(node->m_strName.View()).c_str());
        if (!AddAttributes(*node, element)) return false;
        const std::vector<const CNode*> children = node->GetChildren();
        for (auto child = children.rbegin(); child != children.rend(); ++child) pending.emplace_back(*child, element);
    }
    return true;
}

}  // namespace

namespace TreeItems {

bool WriteToXml(const CNode* root, CString& xml) {
    if (!root) return false;
    pugi::xml_document document;
    if (!AppendElements(*root, document)) return false;
    xml_string_writer writer;
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    CString text(kDeclaration);
    text += tresk::codepage::FromUtf8(writer.result).c_str();
    xml = text;
    return true;
}

}  // namespace TreeItems
