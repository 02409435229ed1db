// Number texts that the tree's leaf writers store in fields.
// Internal to the library.
#pragma once

#include <tresk/platform/base/String.h>

namespace tresk::treefiles {

// "%f" without the trailing zeros of the fraction and without a point left at
// the end: 2.0 gives "2", 1.5 gives "1.5".
CString FixedPointText(double value);

// The number formatted with the caller's format. A double then loses the
// trailing zeros of its fraction (a point left at the end stays); texts
// without a point or with an exponent, such as "100" or "1e+100" from "%g",
// stay as they are.
CString FormattedNumberText(int value, const wchar_t* format);
CString FormattedNumberText(double value, const wchar_t* format);

}  // namespace tresk::treefiles
