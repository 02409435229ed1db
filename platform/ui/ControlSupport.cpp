// Comparisons of item texts shared by the list controls.
#include <tresk/platform/ui/ControlSupport.h>

#include <tresk/platform/base/Characters.h>

namespace tresk::ui {

int CompareItemTexts(const CString& a, const CString& b) { return text::CompareNoCase(a.View(), b.View()); }

bool StartsWithNoCase(const CString& item, const CString& prefix) {
    return prefix.GetLength() <= item.GetLength() && text::CompareNoCase(item.Left(prefix.GetLength()).View(), prefix.View()) == 0;
}

}  // namespace tresk::ui
