#include <tresk/export/partslist/ProjectPlaceholders.h>

namespace tresk::partslist {
namespace {

constexpr int kPlaceholderLength = 8;

// Replaces the first occurrence of `placeholder`, in any case, by `value`;
// true when there was one.
bool ReplaceFirst(CString& text, const wchar_t* placeholder, const CString& value) {
    CString lower = text;
    lower.MakeLower();
    const int at = lower.Find(placeholder);
    if (at < 0) return false;
    text = text.Left(at) + value + text.Mid(at + kPlaceholderLength);
    return true;
}

}  // namespace

bool ReplaceProjectPlaceholders(CString& text, const CString& name, const CString& number, const CString& date) {
    bool replaced = ReplaceFirst(text, L"$proj_na", name);
    replaced = ReplaceFirst(text, L"$proj_nr", number) || replaced;
    replaced = ReplaceFirst(text, L"$proj_da", date) || replaced;
    return replaced;
}

}  // namespace tresk::partslist
