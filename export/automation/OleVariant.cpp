// COleVariant: construction from the plain types, copying through
// VariantCopy, comparison and type changes.
#include <tresk/export/automation/OleVariant.h>

#include <tresk/export/automation/Dispatch.h>
#include <tresk/export/automation/OleExceptions.h>
#include <tresk/export/automation/SysString.h>
#include <tresk/export/automation/VariantFunctions.h>

#include <cwchar>
#include <string_view>

namespace {

// Throws instead of returning null, so the assignments call it before they give up their old
// value.
BSTR CountedText(const wchar_t* text, std::size_t length) {
    BSTR copy = SysAllocStringLen(text, static_cast<UINT>(length));
    if (!copy) AfxThrowMemoryException();
    return copy;
}

// Takes the length from the count, not from a terminator, so zeros inside a text take part in
// comparisons. A null text gives an empty view.
std::wstring_view TextView(BSTR text) { return {text ? text : L"", SysStringLen(text)}; }

}  // namespace

COleVariant::COleVariant() = default;

COleVariant::COleVariant(const VARIANT& source) { *this = source; }

COleVariant::COleVariant(LPCVARIANT source) { *this = source; }

// The base must be empty first, because the assignment clears the old value. The cast picks the
// VARIANT overload, which does the copying.
COleVariant::COleVariant(const COleVariant& source) : VARIANT() { *this = static_cast<const VARIANT&>(source); }

// The type argument is ignored: the value is VT_BSTR whatever is passed.
COleVariant::COleVariant(LPCTSTR text, VARTYPE) { *this = text; }

COleVariant::COleVariant(const CString& text) { *this = text; }

COleVariant::COleVariant(BYTE value) { *this = value; }

COleVariant::COleVariant(short value, VARTYPE type) {
    if (type == VT_BOOL) {
        vt = VT_BOOL;
        // Stored as one of two fixed values, so that operator== can compare boolVal directly: 1
        // and 5 both become VARIANT_TRUE.
        boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        *this = value;
    }
}

// Types other than VT_BOOL and VT_ERROR are not refused but give a VT_I4.
COleVariant::COleVariant(LONG value, VARTYPE type) {
    if (type == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (type == VT_ERROR) {
        vt = VT_ERROR;
        scode = value;
    } else {
        *this = value;
    }
}

COleVariant::COleVariant(float value) { *this = value; }

COleVariant::COleVariant(double value) { *this = value; }

COleVariant::~COleVariant() { VariantClear(this); }

COleVariant& COleVariant::operator=(const VARIANT& source) {
    // Both pointers are non-null here, so the one failure left is a lack of memory. The old value
    // is then still in place.
    if (FAILED(VariantCopy(this, &source))) AfxThrowMemoryException();
    return *this;
}

COleVariant& COleVariant::operator=(const COleVariant& source) {
    return *this = static_cast<const VARIANT&>(source);
}

COleVariant& COleVariant::operator=(LPCVARIANT source) {
    if (!source) {
        Clear();
        return *this;
    }
    return *this = *source;
}

COleVariant& COleVariant::operator=(LPCTSTR text) {
    const std::wstring_view view(text ? text : L"");
    // Copied before Clear because `text` may point into this object's own bstrVal, and because a
    // failed allocation then leaves the old value intact.
    BSTR copy = CountedText(view.data(), view.size());
    Clear();
    vt = VT_BSTR;
    bstrVal = copy;
    return *this;
}

COleVariant& COleVariant::operator=(const CString& text) {
    BSTR copy = CountedText(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    Clear();
    vt = VT_BSTR;
    bstrVal = copy;
    return *this;
}

COleVariant& COleVariant::operator=(BYTE value) {
    Clear();
    vt = VT_UI1;
    bVal = value;
    return *this;
}

COleVariant& COleVariant::operator=(short value) {
    Clear();
    vt = VT_I2;
    iVal = value;
    return *this;
}

COleVariant& COleVariant::operator=(LONG value) {
    Clear();
    vt = VT_I4;
    lVal = value;
    return *this;
}

COleVariant& COleVariant::operator=(float value) {
    Clear();
    vt = VT_R4;
    fltVal = value;
    return *this;
}

COleVariant& COleVariant::operator=(double value) {
    Clear();
    vt = VT_R8;
    dblVal = value;
    return *this;
}

bool COleVariant::operator==(const VARIANT& other) const {
    // Nothing is converted for the comparison: a VT_I2 of 5 differs from a VT_I4 of 5.
    if (vt != other.vt) return false;
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_I2: return iVal == other.iVal;
    case VT_I4: return lVal == other.lVal;
    case VT_INT: return intVal == other.intVal;
    case VT_UI1: return bVal == other.bVal;
    case VT_R4: return fltVal == other.fltVal;
    case VT_R8: return dblVal == other.dblVal;
    case VT_DATE: return date == other.date;
    case VT_BOOL: return boolVal == other.boolVal;
    case VT_ERROR: return scode == other.scode;
    // A null BSTR equals an allocated text of length 0.
    case VT_BSTR: return TextView(bstrVal) == TextView(other.bstrVal);
    // Two pointers are equal only when they are the same address; the objects are not compared.
    case VT_DISPATCH: return pdispVal == other.pdispVal;
    default: return llVal == other.llVal;
    }
}

bool COleVariant::operator==(LPCVARIANT other) const { return other && *this == *other; }

void COleVariant::Clear() { VariantClear(this); }

void COleVariant::Attach(VARIANT& source) {
    Clear();
    // A plain member copy that moves ownership without a new text or reference. Resetting `source`
    // afterwards keeps the value from being freed twice.
    static_cast<VARIANT&>(*this) = source;
    source = VARIANT{};
}

VARIANT COleVariant::Detach() {
    const VARIANT value = *this;
    // Overwritten rather than cleared, since clearing would free the text or reference just handed
    // out.
    static_cast<VARIANT&>(*this) = VARIANT{};
    return value;
}

void COleVariant::ChangeType(VARTYPE type, LPVARIANT source) {
    // Without a `source` the value is both input and target, which VariantChangeType allows. When
    // it fails, the old value stays.
    const HRESULT status = VariantChangeType(this, source ? source : this, 0, type);
    if (FAILED(status)) AfxThrowOleException(status);
}
