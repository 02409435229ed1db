// Number texts of the leaf writers: fixed-point and caller-formatted numbers.
#include <tresk/treefiles/LeafNumberText.h>

#include <tresk/core/formatting/Formatting.h>

namespace tresk::treefiles {

namespace {

// Removes the trailing '0' characters of the fraction when the text has a
// decimal point and no exponent after it.
void RemoveFractionZeros(CString& text) {
    const int point = text.ReverseFind(L'.');
    if (point < 0) return;
    const int length = text.GetLength();
    for (int i = point + 1; i < length; ++i) {
        if (text[i] == L'e' || text[i] == L'E') return;
    }
    int end = length;
    while (end > point + 1 && text[end - 1] == L'0') --end;
    text = text.Left(end);
}

}  // namespace

CString FixedPointText(double value) {
    CString text = sformat(L"%f", value);
    RemoveFractionZeros(text);
    if (!text.IsEmpty() && text[text.GetLength() - 1] == L'.') text = text.Left(text.GetLength() - 1);
    return text;
}

CString FormattedNumberText(int value, const wchar_t* format) { return sformat(format, value); }

CString FormattedNumberText(double value, const wchar_t* format) {
    // "%.0f" writes no point, so it needs no exception of its own.
    CString text = sformat(format, value);
    RemoveFractionZeros(text);
    return text;
}

}  // namespace tresk::treefiles
