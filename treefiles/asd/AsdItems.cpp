// Asd: the items and the name of an ASD batch.
#include <tresk/treefiles/asd/AsdFormat.h>

#include <tresk/platform/base/String.h>

namespace {

// Reads and writes the ':'-separated fields that a leaf of an ASD tree keeps as its value. A field
// is known only by its place, so GetItem and SetItem must keep the same order. A write is framed
// by InitSetValues and ExitSetValues; a read starts with GetFirstValue.
constexpr wchar_t kSeparator = L':';

CString NumberText(double value) {
    CString text;
    // The trim stops at the decimal point, which stays: 2.5 becomes "2.500000" and then "2.5",
    // while 3 becomes "3.".
    text.Format(L"%f", value);
    text.TrimRight(L'0');
    return text;
}

}  // namespace

namespace Asd {

int GetItem(CLeaf* leaf, CAsdItem& item) {
    if (!leaf) return 0;
    item = CAsdItem{};
    // An empty value still returns 1, with the whole item, its key included, at its defaults.
    if (leaf->m_strValue.IsEmpty()) return 1;
    item.key = leaf->m_strName;
    leaf->GetFirstValue(item.value, kSeparator, true);
    leaf->GetNextValue(item.text2);
    leaf->GetNextValue(item.text3);
    leaf->GetNextValue(item.number, true);
    // Each of these is read only when the one before it was.
    if (leaf->GetNextValue(item.lines) && leaf->GetNextValue(item.text6)) leaf->GetNextValue(item.text7);
    item.lines.Replace(L"|", L"\r\n");
    return 1;
}

void SetItem(CLeaf* leaf, const CAsdItem& item) {
    if (!leaf) return;
    leaf->m_strName = item.key;
    CString lines = item.lines;
    lines.Replace(L"\r\n", L"|");
    CLeaf::InitSetValues(kSeparator);
    leaf->SetFirstValue(NumberText(item.value).GetString(), kSeparator);
    leaf->SetNextValue(item.text2.GetString());
    leaf->SetNextValue(item.text3.GetString());
    leaf->SetNextValue(item.number, L"%i");
    leaf->SetNextValue(lines.GetString());
    leaf->SetNextValue(item.text6.GetString());
    // The value thus has six or seven fields.
    if (!item.text7.IsEmpty()) leaf->SetNextValue(item.text7.GetString());
    leaf->ExitSetValues();
}

CString GetName(CNode* batch) {
    if (!batch) return CString();
    const CLeaf* leaf = batch->FindLeaf(L"Name", nullptr, true);
    return leaf ? leaf->GetOnlyValue(kSeparator) : CString();
}

void SetName(CNode* batch, const wchar_t* name) {
    if (!batch) return;
    if (CLeaf* leaf = batch->FindLeaf(L"Name", nullptr, true)) {
        leaf->SetOnlyValue(name, kSeparator);
    } else {
        batch->AddLeaf(L"Name", name, false);
    }
}

}  // namespace Asd
