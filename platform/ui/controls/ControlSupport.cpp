// Comparisons of item texts shared by the list controls.
#include <tresk/platform/ui/controls/ControlSupport.h>

#include <tresk/platform/base/Characters.h>

namespace tresk::ui {

// Compares and searches item texts without regard to case for lists that hand over each text
// through a callback, so the searches work on any item store and hold no copy of it.
int CompareItemTexts(const CString& a, const CString& b) { return text::CompareNoCase(a.View(), b.View()); }

bool StartsWithNoCase(const CString& item, const CString& prefix) {
    return prefix.GetLength() <= item.GetLength() && text::CompareNoCase(item.Left(prefix.GetLength()).View(), prefix.View()) == 0;
}

int FindItem(int count, const std::function<CString(int)>& textOf, int start, const CString& text, bool exact) {
    if (count <= 0) return -1;
    if (start < -1 || start >= count) start = -1;
    for (int step = 1; step <= count; ++step) {
        // With count 3 and start 1 the steps give 2, 0, 1, so the start item is tried last; start
        // -1 gives 0, 1, 2.
        const int index = (start + step) % count;
        const CString item = textOf(index);
        if (exact ? CompareItemTexts(item, text) == 0 : StartsWithNoCase(item, text)) return index;
    }
    return -1;
}

int SortedPosition(int count, const std::function<CString(int)>& textOf, const CString& text) {
    int index = 0;
    while (index < count && CompareItemTexts(textOf(index), text) <= 0) ++index;
    return index;
}

}  // namespace tresk::ui
