// Attribute trees: the nodes createNode builds, the compressed form and back,
// merging a new set into an existing one and trimming for a CAD host.
#include <tresk/units/attributes/AttrHelper.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <tresk/treefiles/Node.h>

#include "support/ScopedEnglish.h"

namespace {

using tresk::testing::ScopedEnglish;
using Leaves = std::vector<std::pair<std::wstring, std::wstring>>;

// Passing this makes createNode leave out the "group" leaf. It is not the same as group number 0,
// which is still written as "0".
constexpr auto kNoGroup = KOV_BuiltInParameterGroupNone;

// Turns a plain number into the enum so that the "group" leaf can be predicted from the call:
// Group(7) has to come out as the text "7".
KOV_BuiltInParameterGroup Group(int number) { return static_cast<KOV_BuiltInParameterGroup>(number); }

// Every leaf's name and stored (escaped) value, in order.
Leaves LeavesOf(const CNode& node) {
    // Reads m_strValue directly, so a colon in the given text shows up here in its stored form,
    // \xAE.
    Leaves leaves;
    for (const CLeaf* leaf : node.GetLeaves()) {
        leaves.emplace_back(leaf->m_strName.GetString(), leaf->m_strValue.GetString());
    }
    return leaves;
}

std::vector<std::wstring> ChildNames(const CNode& node) {
    std::vector<std::wstring> names;
    for (const CNode* child : node.GetChildren()) names.emplace_back(child->m_strName.GetString());
    return names;
}

// The value is written with ten decimals whatever precision is asked for, while "formattedValue"
// follows the precision argument. The unit is stored as its number, 1001 for eUnitMeter.
TEST(AttrHelper, NumberNodeHoldsValueUnitFormattedValueAndLabel) {
    // The label is looked up while the node is being built, so the translation has to be in place
    // before createNode runs and stay until the last call here.
    const ScopedEnglish english({{L"@Einheit Meter@m", L"metres"}});
    // A precision of -1 gives two decimals. 0.125 is exact in binary, so this is a true tie
    // between 0.12 and 0.13, and the expected 0.13 fixes that ties round up here.
    std::unique_ptr<CNode> node(
        kovAttrHelper::createNode(L"KOV_LENGTH", 0.125, eUnitMeter, static_cast<enUnitPrec>(-1), false, kNoGroup));
    EXPECT_EQ(node->m_strName, L"KOV_LENGTH");
    const Leaves expected = {{L"value", L"0.1250000000"}, {L"unit", L"1001"}, {L"formattedValue", L"0.13"},
                             {L"unitLabel", L"metres"},  {L"readonly", L"0"}};
    EXPECT_EQ(LeavesOf(*node), expected);

    // The same value with four decimals needs no rounding, and a real group adds a "group" leaf
    // after "readonly".
    std::unique_ptr<CNode> precise(
        kovAttrHelper::createNode(L"KOV_LENGTH", 0.125, eUnitMeter, eUnitPrec4, true, Group(7)));
    const Leaves preciseExpected = {{L"value", L"0.1250000000"}, {L"unit", L"1001"}, {L"formattedValue", L"0.1250"},
                                    {L"unitLabel", L"metres"},  {L"readonly", L"1"}, {L"group", L"7"}};
    EXPECT_EQ(LeavesOf(*precise), preciseExpected);
}

// Text and integers carry the data type numbers 1000001 and 1000002 in "unit". They get no
// "unitLabel" leaf, so the leaf order closes up behind "formattedValue".
TEST(AttrHelper, TextAndIntegerNodesHaveNoLabel) {
    // The colon separates the fields of a compressed record, so it is stored as \xAE in both the
    // value and the formatted value. Left as it is, it would split the text into two fields.
    std::unique_ptr<CNode> text(
        kovAttrHelper::createNode(L"KOV_MATERIAL", CString(L"Stahl: verzinkt"), true, kNoGroup));
    const Leaves textExpected = {{L"value", L"Stahl\xAE verzinkt"},
                                 {L"unit", L"1000001"},
                                 {L"formattedValue", L"Stahl\xAE verzinkt"},
                                 {L"readonly", L"1"}};
    EXPECT_EQ(LeavesOf(*text), textExpected);

    // Group 0 is a real group and is written, unlike kNoGroup.
    std::unique_ptr<CNode> count(kovAttrHelper::createNode(L"KOV_COUNT", -12, false, Group(0)));
    const Leaves countExpected = {{L"value", L"-12"}, {L"unit", L"1000002"}, {L"formattedValue", L"-12"},
                                  {L"readonly", L"0"}, {L"group", L"0"}};
    EXPECT_EQ(LeavesOf(*count), countExpected);
}

// Follows one attribute through createNode, compressRootNode and deCompressRootNode. Colons in the
// name divide the current key from the older ones. In the record those become semicolons, because
// the colon is taken there by the fields.
TEST(AttrHelper, OlderKeysSurviveCompressingAndDecompressing) {
    // A null oldStyleKeys means that no such leaf may exist, while an empty one means that the
    // leaf exists without text. "KEY:" and "KEY" differ in just this, and both compress to "KEY".
    struct Case {
        const wchar_t* name;
        const wchar_t* oldStyleKeys;
        const wchar_t* compressedKey;
    } cases[] = {
        {L"KEY:OLD1:OLD2", L"OLD1:OLD2", L"KEY;OLD1;OLD2"},
        {L"KEY:", L"", L"KEY"},
        {L"KEY", nullptr, L"KEY"},
    };
    for (const Case& c : cases) {
        CNode root(L"Attribute");
        // The new node goes straight into the tree and belongs to root from here on, so no
        // unique_ptr holds it as in the tests above.
        root.AddChild(kovAttrHelper::createNode(c.name, CString(L"x"), false, Group(2)));
        const CNode& attribute = *root.GetChild(0u);
        EXPECT_EQ(attribute.m_strName, L"KEY") << c.name;
        const CLeaf* older = root.GetChild(0u)->FindLeaf(L"oldStyleKeys", nullptr, false);
        // Compares presence first and stops the test on a mismatch, since the text can be compared
        // only when both sides have one.
        ASSERT_EQ(older != nullptr, c.oldStyleKeys != nullptr) << c.name;
        if (older) {
            EXPECT_EQ(older->m_strValue, c.oldStyleKeys) << c.name;
        }

        // Each child turns into one nameless leaf, and the root loses its own name.
        kovAttrHelper::compressRootNode(&root);
        EXPECT_EQ(root.m_strName, L"");
        EXPECT_EQ(root.NrOfChildren(), 0u);
        // The fields are key with older keys, value, unit, formatted value, label and readonly. A
        // text has no label, which leaves the empty field between the two colons before the 0.
        // Group 2 has no place in the record and is dropped.
        const Leaves compressed = {{L"", std::wstring(c.compressedKey) + L":x:1000001:x::0"}};
        EXPECT_EQ(LeavesOf(root), compressed) << c.name;

        // The root is now named "Attributes", not "Attribute" as at the start, so the round trip
        // does not restore the root's name.
        kovAttrHelper::deCompressRootNode(&root);
        EXPECT_EQ(root.m_strName, L"Attributes");
        EXPECT_EQ(root.NrOfLeaves(), 0u);
        ASSERT_EQ(root.NrOfChildren(), 1u);
        // The group is gone and the label and older keys are always there.
        const Leaves decompressed = {{L"value", L"x"},       {L"unit", L"1000001"}, {L"formattedValue", L"x"},
                                     {L"unitLabel", L""},    {L"readonly", L"0"},
                                     {L"oldStyleKeys", c.oldStyleKeys ? c.oldStyleKeys : L""}};
        EXPECT_EQ(root.GetChild(0u)->m_strName, L"KEY");
        EXPECT_EQ(LeavesOf(*root.GetChild(0u)), decompressed) << c.name;
    }
}

// Fields are found by leaf name, not by position: "readonly" is added before "value" and still
// ends up last. A leaf without a field, such as "type", is dropped.
TEST(AttrHelper, CompressingKeepsEarlierLeavesAndFillsMissingFields) {
    CNode root(L"Root");
    root.AddLeaf(L"kept", L"1", true);
    CNode* bare = root.AddChild(L"BARE");
    bare->AddLeaf(L"type", L"t", true);
    CNode* partial = root.AddChild(L"PARTIAL");
    // An existing but empty "readonly" stays empty in the record. The default of 1 is used when
    // the leaf is missing, as for BARE.
    partial->AddLeaf(L"readonly", L"", true);
    // With false as the last argument the colon is escaped on the way in, so the record holds it
    // as \xAE.
    partial->AddLeaf(L"value", L"a:b", false);
    kovAttrHelper::compressRootNode(&root);
    // The literal is split after \xAE because b is a hex digit and would otherwise be read as part
    // of the escape.
    const Leaves expected = {{L"kept", L"1"}, {L"", L"BARE:::::1"}, {L"", L"PARTIAL:a\xAE" L"b::::"}};
    EXPECT_EQ(LeavesOf(root), expected);
}

// Missing fields become empty leaves, except "readonly", which becomes "1". Fields after the sixth
// are ignored. An empty older key is kept, so "K;A;;B" gives "A::B", and \xAE stays in its stored
// form.
TEST(AttrHelper, DecompressingOddRecordsGivesWellFormedChildren) {
    struct Case {
        const wchar_t* record;
        const wchar_t* name;
        Leaves leaves;
    } cases[] = {
        {L"", L"", {{L"value", L""}, {L"unit", L""}, {L"formattedValue", L""}, {L"unitLabel", L""},
                    {L"readonly", L"1"}, {L"oldStyleKeys", L""}}},
        {L"K:v", L"K", {{L"value", L"v"}, {L"unit", L""}, {L"formattedValue", L""}, {L"unitLabel", L""},
                        {L"readonly", L"1"}, {L"oldStyleKeys", L""}}},
        {L"K;A;;B:1:2:3:4:0:extra:more", L"K",
         {{L"value", L"1"}, {L"unit", L"2"}, {L"formattedValue", L"3"}, {L"unitLabel", L"4"},
          {L"readonly", L"0"}, {L"oldStyleKeys", L"A::B"}}},
        {L";OLD:v\xAEw", L"", {{L"value", L"v\xAEw"}, {L"unit", L""}, {L"formattedValue", L""}, {L"unitLabel", L""},
                               {L"readonly", L"1"}, {L"oldStyleKeys", L"OLD"}}},
    };
    for (const Case& c : cases) {
        CNode root(L"");
        CNode* earlier = root.AddChild(L"EARLIER");
        // Added with true so that the colons stay separators. Escaped, the whole record would be
        // read as a single key.
        root.AddLeaf(L"", c.record, true);
        // A leaf with a name is not a record, even if its text looks like one. It is removed and
        // gives no child G.
        root.AddLeaf(L"group", L"G:1:2:3:4:5", true);
        kovAttrHelper::deCompressRootNode(&root);
        EXPECT_EQ(root.NrOfLeaves(), 0u);
        const std::vector<std::wstring> names = {L"EARLIER", c.name};
        EXPECT_EQ(ChildNames(root), names) << c.record;
        EXPECT_EQ(root.GetChild(0u), earlier);
        EXPECT_EQ(LeavesOf(*root.GetChild(1u)), c.leaves) << c.record;
    }
}

TEST(AttrHelper, NullRootsAreLeftAlone) {
    kovAttrHelper::compressRootNode(nullptr);
    kovAttrHelper::deCompressRootNode(nullptr);
    EXPECT_EQ(kovAttrHelper::shrinkNodeForAutoCAD(nullptr), nullptr);
}

// B exists already and keeps "old", and the nameless node is dropped. Of the two new A nodes the
// later one wins but stays ahead of D, so A and D go in front of B and C. The source is empty
// afterwards.
TEST(AttrHelper, MergeKeepsExistingAttributesAndMovesNewOnesToTheFront) {
    CNode newNodes(L"new");
    newNodes.AddChild(L"A")->AddLeaf(L"value", L"first", false);
    newNodes.AddChild(L"B")->AddLeaf(L"value", L"new", false);
    newNodes.AddChild(L"");
    newNodes.AddChild(L"A")->AddLeaf(L"value", L"later", false);
    newNodes.AddChild(L"D");
    CNode existing(L"existing");
    existing.AddChild(L"B")->AddLeaf(L"value", L"old", false);
    existing.AddChild(L"C");

    EXPECT_EQ(kovAttrHelper::mergeNewNodesWithExistingNodes(&newNodes, &existing), &existing);
    const std::vector<std::wstring> names = {L"A", L"D", L"B", L"C"};
    EXPECT_EQ(ChildNames(existing), names);
    EXPECT_EQ(existing.GetChild(0u)->GetStrValue(L"value", L""), L"later");
    EXPECT_EQ(existing.GetChild(2u)->GetStrValue(L"value", L""), L"old");
    EXPECT_EQ(newNodes.NrOfChildren(), 0u);
}

// In each refused case the second argument comes back and both trees keep their children, which
// the names at the end confirm.
TEST(AttrHelper, MergeRefusesNullSameAndNestedSets) {
    // Names repeat across the levels on purpose: a merge that went ahead would find clashes for A
    // and B and visibly change the tree.
    CNode outer(L"outer");
    CNode* inner = outer.AddChild(L"A");
    inner->AddChild(L"A");
    outer.AddChild(L"B");
    CNode* deeper = inner->AddChild(L"deeper");
    deeper->AddChild(L"B");

    EXPECT_EQ(kovAttrHelper::mergeNewNodesWithExistingNodes(nullptr, &outer), &outer);
    EXPECT_EQ(kovAttrHelper::mergeNewNodesWithExistingNodes(&outer, nullptr), nullptr);
    EXPECT_EQ(kovAttrHelper::mergeNewNodesWithExistingNodes(&outer, &outer), &outer);
    // Merging would delete `inner` (a later "A" replaces it) or move nodes into themselves.
    EXPECT_EQ(kovAttrHelper::mergeNewNodesWithExistingNodes(&outer, inner), inner);
    EXPECT_EQ(kovAttrHelper::mergeNewNodesWithExistingNodes(inner, &outer), &outer);
    // Here the target lies two levels down, so looking at the direct parent alone would not notice
    // the nesting.
    EXPECT_EQ(kovAttrHelper::mergeNewNodesWithExistingNodes(&outer, deeper), deeper);
    const std::vector<std::wstring> outerNames = {L"A", L"B"};
    const std::vector<std::wstring> innerNames = {L"A", L"deeper"};
    EXPECT_EQ(ChildNames(outer), outerNames);
    EXPECT_EQ(ChildNames(*inner), innerNames);
    EXPECT_EQ(deeper->NrOfChildren(), 1u);
}

// The names are matched with their case, so "Type" stays. One leaf of each name goes, so the
// second "guid" and the second "group" stay too.
TEST(AttrHelper, ShrinkRemovesOnlyTheFirstGuidGroupAndType) {
    CNode root(L"root");
    CNode* attribute = root.AddChild(L"A");
    for (const wchar_t* name : {L"guid", L"value", L"group", L"type", L"guid", L"Type", L"group"}) {
        attribute->AddLeaf(name, L"x", true);
    }
    // A child without leaves has nothing to remove and must not stop the call.
    root.AddChild(L"empty");
    EXPECT_EQ(kovAttrHelper::shrinkNodeForAutoCAD(&root), &root);
    const Leaves expected = {{L"value", L"x"}, {L"guid", L"x"}, {L"Type", L"x"}, {L"group", L"x"}};
    EXPECT_EQ(LeavesOf(*attribute), expected);
}

}  // namespace
