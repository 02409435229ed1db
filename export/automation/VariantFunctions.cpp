// VariantInit, VariantClear, VariantCopy and VariantChangeType over the
// automation types the library's VARIANTs hold.
#include <tresk/export/automation/VariantFunctions.h>

#include <tresk/core/strings/NumberText.h>
#include <tresk/export/automation/Dispatch.h>
#include <tresk/export/automation/SysString.h>
#include <tresk/platform/base/Characters.h>
#include <tresk/platform/base/String.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace {

// VariantClear resets only these types; a value of another type keeps its type and content.
bool IsAutomationType(VARTYPE type) {
    switch (type) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_ERROR:
    case VT_BOOL:
    case VT_UI1:
    case VT_INT:
        return true;
    default:
        return false;
    }
}

// Whether `text` is one decimal number: a sign, digits with at most one
// point, and an exponent.
bool IsDecimalNumber(std::wstring_view text) {
    // `at` only moves forward, past each part that matches. The text is a number if it ends up
    // behind the last character.
    std::size_t at = 0;
    const auto digitsFrom = [&]() {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= L'0' && text[at] <= L'9') ++at;
        return at - start;
    };
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) ++at;
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "+"
    // fail.
    std::size_t mantissa = digitsFrom();
    if (at < text.size() && text[at] == L'.') {
        ++at;
        mantissa += digitsFrom();
    }
    if (mantissa == 0) return false;
    if (at < text.size() && (text[at] == L'e' || text[at] == L'E')) {
        ++at;
        if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) ++at;
        // An exponent mark needs digits: "1e" and "1e+" are refused.
        if (digitsFrom() == 0) return false;
    }
    // Leftover characters such as those in "1.2.3" or "12 3" make the whole text invalid.
    return at == text.size();
}

// A text that holds one whole number, blanks around it allowed.
std::optional<double> NumberInText(BSTR text) {
    // A null, empty or blank text leaves an empty view, which is no number. Converting it to a
    // numeric type is thus a type mismatch, not 0.
    std::wstring_view view(text ? text : L"", SysStringLen(text));
    while (!view.empty() && tresk::text::IsSpace(view.front())) view.remove_prefix(1);
    while (!view.empty() && tresk::text::IsSpace(view.back())) view.remove_suffix(1);
    if (!IsDecimalNumber(view)) return std::nullopt;
    return tresk::numbertext::ToDouble(view);
}

// The value of a number, boolean, date or text as a double.
std::optional<double> AsDouble(const VARIANT& value, HRESULT& failure) {
    // Set in advance, so that a text without a number and a type without a numeric value both
    // report a mismatch. It means nothing when a number is returned.
    failure = DISP_E_TYPEMISMATCH;
    switch (value.vt) {
    case VT_EMPTY: return 0.0;
    case VT_I2: return value.iVal;
    case VT_I4: return value.lVal;
    case VT_INT: return value.intVal;
    case VT_UI1: return value.bVal;
    case VT_R4: return value.fltVal;
    case VT_R8: return value.dblVal;
    case VT_DATE: return value.date;
    // True counts as -1, the same as in TextOf. It therefore becomes -1 as VT_I2, but overflows as
    // VT_UI1, whose range starts at 0.
    case VT_BOOL: return value.boolVal ? -1.0 : 0.0;
    case VT_BSTR: return NumberInText(value.bstrVal);
    default: return std::nullopt;
    }
}

std::optional<LONGLONG> RoundedInteger(double value, double low, double high) {
    // NaN would pass the range test below, as both comparisons are false for it, and the cast to
    // an integer would then be undefined.
    if (!std::isfinite(value)) return std::nullopt;
    // Rounding comes before the range test: for VT_UI1, 255.4 becomes 255 and fits, while 255.5
    // becomes 256 and overflows. Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);  // half to even in the default rounding mode
    if (rounded < low || rounded > high) return std::nullopt;
    return static_cast<LONGLONG>(rounded);
}

BSTR TextOf(const VARIANT& value) {
    CString text;
    switch (value.vt) {
    // Leaves an empty text, which is allocated with length 0; a null result is kept for types
    // without a text form.
    case VT_EMPTY: break;
    case VT_BOOL: text = value.boolVal ? L"-1" : L"0"; break;
    case VT_I2: text.Format(L"%d", value.iVal); break;
    case VT_I4: text.Format(L"%d", value.lVal); break;
    case VT_INT: text.Format(L"%d", value.intVal); break;
    case VT_UI1: text.Format(L"%u", value.bVal); break;
    // Seven digits hide the noise of widening to double: a float of 0.1 prints as 0.1, not
    // 0.1000000015.
    case VT_R4: text.Format(L"%.7G", static_cast<double>(value.fltVal)); break;
    case VT_R8: text.Format(L"%.15G", value.dblVal); break;
    case VT_DATE: text.Format(L"%.15G", value.date); break;
    default: return nullptr;
    }
    return SysAllocStringLen(text.GetString(), static_cast<UINT>(text.GetLength()));
}

// `result` is overwritten without being cleared, so it must own nothing. After a failure its type
// is already set but its value is not usable, and the caller must drop it.
HRESULT Convert(const VARIANT& source, VARTYPE type, VARIANT& result) {
    result.vt = type;
    if (type == VT_BSTR) {
        if (source.vt == VT_BSTR) {
            result.bstrVal = SysAllocStringLen(source.bstrVal, SysStringLen(source.bstrVal));
        } else {
            result.bstrVal = TextOf(source);
            if (!result.bstrVal) return DISP_E_TYPEMISMATCH;
        }
        // The right side is reached only for a null copy, hence only for a text source, where
        // bstrVal is the valid member.
        return result.bstrVal || SysStringLen(source.bstrVal) == 0 ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT failure = S_OK;
    const std::optional<double> number = AsDouble(source, failure);
    if (!number) return failure;
    switch (type) {
    case VT_R8: result.dblVal = *number; return S_OK;
    case VT_DATE: result.date = *number; return S_OK;
    case VT_R4:
        // A finite number beyond the float range, such as 1e39, is refused before the cast.
        // Infinity and NaN pass through unchanged.
        if (std::isfinite(*number) && std::fabs(*number) > std::numeric_limits<float>::max()) return DISP_E_OVERFLOW;
        result.fltVal = static_cast<float>(*number);
        return S_OK;
    // Any value but zero is true, 0.5 included, because nothing is rounded first.
    case VT_BOOL: result.boolVal = *number != 0.0 ? VARIANT_TRUE : VARIANT_FALSE; return S_OK;
    default: break;
    }
    // VT_I4 and VT_INT share the default range. The bounds are whole numbers that a double holds
    // exactly.
    const auto limits = [&]() -> std::pair<double, double> {
        switch (type) {
        case VT_I2: return {-32768.0, 32767.0};
        case VT_UI1: return {0.0, 255.0};
        default: return {-2147483648.0, 2147483647.0};
        }
    }();
    // The text "70000" converted to VT_I2 reaches this as 70000.0, lies above 32767 and reports an
    // overflow.
    const std::optional<LONGLONG> integer = RoundedInteger(*number, limits.first, limits.second);
    if (!integer) return DISP_E_OVERFLOW;
    switch (type) {
    case VT_I2: result.iVal = static_cast<SHORT>(*integer); return S_OK;
    case VT_UI1: result.bVal = static_cast<BYTE>(*integer); return S_OK;
    case VT_I4: result.lVal = static_cast<LONG>(*integer); return S_OK;
    case VT_INT: result.intVal = static_cast<INT>(*integer); return S_OK;
    default: return DISP_E_TYPEMISMATCH;
    }
}

// VT_EMPTY, VT_NULL, VT_ERROR and VT_DISPATCH are no targets; a value gets them only by copying
// one of the same type.
bool IsConvertibleTarget(VARTYPE type) {
    switch (type) {
    case VT_I2:
    case VT_I4:
    case VT_INT:
    case VT_UI1:
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_BOOL:
    case VT_BSTR:
        return true;
    default:
        return false;
    }
}

}  // namespace

void VariantInit(VARIANT* value) {
    // Overwrites without freeing, so it suits new storage; a value that owns something needs
    // VariantClear.
    if (!value) return;
    *value = VARIANT{};
}

HRESULT VariantClear(VARIANT* value) {
    if (!value) return E_INVALIDARG;
    if (value->vt == VT_BSTR) {
        SysFreeString(value->bstrVal);
    } else if (value->vt == VT_DISPATCH && value->pdispVal) {
        value->pdispVal->Release();
    } else if (!IsAutomationType(value->vt)) {
        // Returns before the reset below, so the unknown value stays as it was.
        return S_OK;
    }
    *value = VARIANT{};
    return S_OK;
}

HRESULT VariantCopy(VARIANT* target, const VARIANT* source) {
    if (!target || !source) return E_INVALIDARG;
    if (target == source) return S_OK;
    // The new text or reference is obtained while `target` is still untouched. A failed allocation
    // then changes nothing, and clearing `target` cannot destroy an object that `source` shares
    // with it.
    VARIANT copy = *source;
    if (source->vt == VT_BSTR && source->bstrVal) {
        copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
        if (!copy.bstrVal) return E_OUTOFMEMORY;
    } else if (source->vt == VT_DISPATCH && source->pdispVal) {
        source->pdispVal->AddRef();
    }
    VariantClear(target);
    *target = copy;
    return S_OK;
}

HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, USHORT, VARTYPE type) {
    if (!target || !source) return E_INVALIDARG;
    // The same type needs no conversion, so even a VT_DISPATCH is accepted here. With `target`
    // equal to `source` nothing happens.
    if (source->vt == type) return VariantCopy(target, source);
    if (!IsConvertibleTarget(type)) return DISP_E_TYPEMISMATCH;
    // Built apart from `target`, which may be `source` and must survive until Convert has read it
    // and succeeded.
    VARIANT result;
    const HRESULT status = Convert(*source, type, result);
    if (FAILED(status)) return status;
    VariantClear(target);
    *target = result;
    return S_OK;
}
