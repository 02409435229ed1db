// Attribute nodes: building them, their compressed form and back, merging a
// new set into an existing one and trimming the leaves a CAD host does not take.
#include <tresk/units/attributes/AttrHelper.h>

#include <string_view>
#include <unordered_set>
#include <vector>

#include <tresk/core/strings/SubStr.h>
#include <tresk/treefiles/Node.h>
#include <tresk/units/UnitDblVal.h>
#include <tresk/units/UnitFormats.h>
#include <tresk/units/UnitLabels.h>
#include <tresk/units/UnitSetting.h>

namespace kovAttrHelper {
namespace {

constexpr wchar_t kFieldSeparator = L':';
// Separates the key from each older key in the compressed record.
constexpr wchar_t kOlderKeySeparator = L';';
constexpr const wchar_t* kOldStyleKeys = L"oldStyleKeys";
constexpr const wchar_t* kValue = L"value";
constexpr const wchar_t* kUnit = L"unit";
constexpr const wchar_t* kFormattedValue = L"formattedValue";
constexpr const wchar_t* kUnitLabel = L"unitLabel";
constexpr const wchar_t* kReadonly = L"readonly";
constexpr const wchar_t* kGroup = L"group";
// The read-only flag of an attribute that does not say.
constexpr const wchar_t* kReadonlyUnsaid = L"1";
constexpr int kCompressedFields = 6;
constexpr enUnitPrec kStandardPrecision = static_cast<enUnitPrec>(-1);

CString Decimal(int value) {
    CString text;
    text.Format(L"%i", value);
    return text;
}

// The value text in the unit with its standard format and the precision, as a
// unit value bound to a throw-away setting writes it.
CString FormattedValue(const CString& valueText, enUnit unit, enUnitPrec precision) {
    enUnitFormat format;
    enUnitPrec standardPrecision;
    kovUnits::getUnitStandardFormat(format, standardPrecision, unit);
    kovUnitSetting setting(L"tmpSetting", L"", unit, unit, format,
                           precision == kStandardPrecision ? standardPrecision : precision, nullptr, nullptr, false);
    kovUnitDblVal value(&setting);
    value.setFromBaseString(valueText);
    return value.getTargetString();
}

// Field 1 of the named leaf; empty when there is none.
CString FirstField(const CNode& node, const wchar_t* leafName) {
    return node.GetStrLeafValue(nullptr, leafName, 1, kFieldSeparator, L"");
}

// The compressed record's key: the node's name, then ";" and each older key.
CString CompressedKey(const CNode& attribute) {
    CString key = attribute.m_strName;
    const CLeaf* older = attribute.FindLeaf(kOldStyleKeys, nullptr, false);
    if (!older || older->m_strValue.IsEmpty()) return key;
    CStringArray keys;
    older->GetStrValueArray(keys, kFieldSeparator);
    for (INT_PTR index = 0; index < keys.GetSize(); ++index) key += kOlderKeySeparator + keys[index];
    return key;
}

CString CompressedRecord(const CNode& attribute) {
    const CLeaf* readonly = attribute.FindLeaf(kReadonly, nullptr, false);
    CKovSubStr record;
    record.AddInit(kFieldSeparator);
    record.Add(CompressedKey(attribute));
    record.Add(FirstField(attribute, kValue));
    record.Add(FirstField(attribute, kUnit));
    record.Add(FirstField(attribute, kFormattedValue));
    record.Add(FirstField(attribute, kUnitLabel));
    record.Add(readonly ? readonly->GetStrLeafValue(1, kFieldSeparator, L"") : CString(kReadonlyUnsaid));
    CString text;
    record.AddEnd(text);
    return text;
}

// One attribute child made from a compressed record; fields it lacks are empty.
void AddDecompressed(CNode& root, const CLeaf& compressed) {
    CStringArray fields;
    compressed.GetStrValueArray(fields, kFieldSeparator);
    fields.SetSize(kCompressedFields);

    const CString& key = fields[0];
    const int split = key.Find(kOlderKeySeparator);
    CString olderKeys;
    if (split >= 0) {
        olderKeys = key.Mid(split + 1);
        olderKeys.Replace(kOlderKeySeparator, kFieldSeparator);
    }
    CNode* attribute = root.AddChild(split >= 0 ? key.Left(split) : key);
    attribute->AddLeaf(kValue, fields[1], false);
    attribute->AddLeaf(kUnit, fields[2], false);
    attribute->AddLeaf(kFormattedValue, fields[3], false);
    attribute->AddLeaf(kUnitLabel, fields[4], false);
    attribute->AddLeaf(kReadonly, fields[5].IsEmpty() ? CString(kReadonlyUnsaid) : fields[5], false);
    attribute->AddLeaf(kOldStyleKeys, olderKeys, true);
}

std::vector<CNode*> Children(CNode& node) {
    std::vector<CNode*> children;
    children.reserve(node.NrOfChildren());
    POSITION position = node.GetFirstChildPos();
    while (CNode* child = node.GetNextChild(position)) children.push_back(child);
    return children;
}

std::wstring_view NameOf(const CNode* node) { return std::wstring_view(node->m_strName.GetString()); }

// The first leaf of that name is deleted, when there is one.
void DeleteFirstLeaf(CNode& node, const wchar_t* name) {
    if (CLeaf* leaf = node.FindLeaf(name, nullptr, false)) node.DeleteLeaf(leaf, false);
}

}  // namespace

CNode* createNode(const CString& name, const CString& text, bool readonly, KOV_BuiltInParameterGroup group) {
    return createNodeFromString(name, text, eUnitText, kStandardPrecision, readonly, group);
}

CNode* createNode(const CString& name, const double& value, enUnit unit, enUnitPrec precision, bool readonly,
                  KOV_BuiltInParameterGroup group) {
    CString text;
    text.Format(L"%.10f", value);
    return createNodeFromString(name, text, unit, precision, readonly, group);
}

CNode* createNode(const CString& name, int value, bool readonly, KOV_BuiltInParameterGroup group) {
    return createNodeFromString(name, Decimal(value), eUnitInteger, kStandardPrecision, readonly, group);
}

CNode* createNodeFromString(const CString& name, const CString& valueText, enUnit unit, enUnitPrec precision,
                            bool readonly, KOV_BuiltInParameterGroup group) {
    const int split = name.Find(kFieldSeparator);
    CNode* node = new CNode(split >= 0 ? name.Left(split).GetString() : name.GetString());
    if (split >= 0) node->AddLeaf(kOldStyleKeys, name.Mid(split + 1), true);
    node->AddLeaf(kValue, valueText, false);
    node->AddLeaf(kUnit, Decimal(unit), false);
    if (unit == eUnitText || unit == eUnitInteger) {
        node->AddLeaf(kFormattedValue, valueText, false);
    } else {
        node->AddLeaf(kFormattedValue, FormattedValue(valueText, unit, precision), false);
        node->AddLeaf(kUnitLabel, kovUnits::getUnitLabel(unit, false, false), false);
    }
    node->AddLeaf(kReadonly, Decimal(readonly ? 1 : 0), false);
    if (group != KOV_BuiltInParameterGroupNone) node->AddLeaf(kGroup, Decimal(group), false);
    return node;
}

void compressRootNode(CNode* root) {
    if (!root) return;
    POSITION position = root->GetFirstChildPos();
    while (const CNode* attribute = root->GetNextChild(position)) {
        root->AddLeaf(L"", CompressedRecord(*attribute), true);
    }
    root->DeleteAllChildren(false);
    root->SetName(L"");
}

void deCompressRootNode(CNode* root) {
    if (!root) return;
    POSITION position = root->GetFirstLeafPos();
    while (position) {
        const CLeaf* compressed = root->GetNextLeaf(position);
        if (compressed->m_strName != kGroup) AddDecompressed(*root, *compressed);
    }
    root->DeleteAllLeaves(false);
    root->SetName(L"Attributes");
}

CNode* mergeNewNodesWithExistingNodes(CNode* newNodes, CNode* existing) {
    // A set merged into itself or into a part of itself would delete or move
    // the nodes it is walking.
    if (!newNodes || !existing || newNodes == existing || CNode::IsChildOf(newNodes, existing, true) ||
        CNode::IsChildOf(existing, newNodes, true)) {
        return existing;
    }
    std::unordered_set<std::wstring_view> taken;
    for (const CNode* child : Children(*existing)) taken.insert(NameOf(child));

    // From the back, so the last of each name is the one kept.
    std::vector<CNode*> candidates = Children(*newNodes);
    newNodes->DeleteAllChildren(true);
    std::vector<CNode*> moved;
    for (auto child = candidates.rbegin(); child != candidates.rend(); ++child) {
        if (NameOf(*child).empty() || !taken.insert(NameOf(*child)).second) {
            delete *child;
        } else {
            moved.push_back(*child);
        }
    }
    // `moved` runs back to front, so adding each at the head keeps their order.
    for (CNode* child : moved) existing->InsertChild(child, nullptr);
    return existing;
}

CNode* shrinkNodeForAutoCAD(CNode* node) {
    if (!node) return node;
    for (CNode* child : Children(*node)) {
        DeleteFirstLeaf(*child, L"guid");
        DeleteFirstLeaf(*child, kGroup);
        DeleteFirstLeaf(*child, L"type");
    }
    return node;
}

}  // namespace kovAttrHelper
