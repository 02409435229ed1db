// StringUtils: fixed-point texts of numbers.
#include <tresk/core/strings/StringUtils.h>

#include <tresk/core/formatting/Formatting.h>

namespace StringUtils {

CString DoubleToString(double value, int decimals, bool decimalComma) {
    CString text;
    if (decimals > 0) {
        // The doubled percent sign comes out as one, so 3 decimals give the format "%.3f".
        const CStringFormat format(L"%%.%if", decimals);
        text = CStringFormat(format, value);
    } else {
        text = CStringFormat(L"%f", value);
        // Zeros go before the point, which shields the whole digits: 100.000000 becomes "100." and
        // then "100".
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
    if (decimalComma) text.Replace(L'.', L',');
    return text;
}

}  // namespace StringUtils
