// The XML form of a tree: elements, attributes from field 1, refused names.
#include <tresk/treefiles/TreeItems.h>

#include <gtest/gtest.h>

#include <memory>

#include <tresk/platform/system/MessageSink.h>

namespace {

// The attribute x takes just the first field of "1:2", while y shows the characters that need
// escaping in an attribute. Elements without children close themselves, and no white space is put
// between tags.
TEST(TreeXml, NodesBecomeElementsAndLeavesAttributes) {
    CNode root(L"A");
    root.AddLeaf(L"x", L"1:2", true);
    root.AddLeaf(L"y", L"b&<\"", false);
    root.AddChild(L"B")->AddChild(L"C");
    root.AddChild(L"D");
    CString xml;
    ASSERT_TRUE(TreeItems::WriteToXml(&root, xml));
    EXPECT_EQ(xml.Str(), std::wstring(L"<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                           L"<A x=\"1\" y=\"b&amp;&lt;&quot;\"><B><C/></B><D/></A>"));
}

TEST(TreeXml, ANameThatIsNoXmlNameShowsOneErrorAndChangesNothing) {
    for (const wchar_t* bad : {L"My Node", L"1st", L""}) {
        CNode root(L"A");
        root.AddChild(L"B")->AddChild(bad);
        root.AddChild(bad);
        CNode leafTree(L"A");
        leafTree.AddLeaf(bad, L"v", false);
        for (const CNode* tree : {&root, &leafTree}) {
            // Capturing anew for each tree makes the count apply to one export. `root` has two bad
            // names yet shows one message, so the export stops at the first.
            tresk::messages::CapturedMessages messages;
            CString xml = L"unchanged";
            EXPECT_FALSE(TreeItems::WriteToXml(tree, xml));
            EXPECT_EQ(xml.Str(), std::wstring(L"unchanged"));
            EXPECT_EQ(messages.Messages().size(), 1u);
        }
    }
    CNode control(L"A");
    // The character U+0001 cannot appear in XML 1.0, so here the value causes the refusal although
    // the name is valid.
    control.AddLeaf(L"v", L"a\x01", true);
    tresk::messages::CapturedMessages messages;
    CString xml;
    EXPECT_FALSE(TreeItems::WriteToXml(&control, xml));
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST(TreeXml, DeepTreesAreExported) {
    CNode root(L"n");
    CNode* node = &root;
    for (int i = 0; i < 100000; ++i) node = node->AddChild(L"n");
    CString xml;
    ASSERT_TRUE(TreeItems::WriteToXml(&root, xml));
    // The innermost element is written as <n/>, so the text ends with the closing tags of its
    // ancestors, four characters each.
    EXPECT_EQ(xml.Right(8), CString(L"</n></n>"));
}

}  // namespace
