// COleVariant: the framework's VARIANT that owns its value (a counted text,
// a reference to a dispatch pointer) and converts from the plain types.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/base/Variant.h>

class TRESK_API COleVariant : public VARIANT {
public:
    COleVariant();
    COleVariant(const VARIANT& source);
    COleVariant(LPCVARIANT source);
    COleVariant(const COleVariant& source);
    // A counted text (VT_BSTR); a null text gives an empty one.
    COleVariant(LPCTSTR text, VARTYPE type = VT_BSTR);
    COleVariant(const CString& text);
    COleVariant(BYTE value);
    // VT_I2, or VT_BOOL (non-zero is true).
    COleVariant(short value, VARTYPE type = VT_I2);
    // VT_I4, VT_ERROR (an error code) or VT_BOOL (non-zero is true).
    COleVariant(LONG value, VARTYPE type = VT_I4);
    COleVariant(float value);
    COleVariant(double value);
    ~COleVariant();

    COleVariant& operator=(const VARIANT& source);
    COleVariant& operator=(const COleVariant& source);
    COleVariant& operator=(LPCVARIANT source);
    COleVariant& operator=(LPCTSTR text);
    COleVariant& operator=(const CString& text);
    COleVariant& operator=(BYTE value);
    COleVariant& operator=(short value);
    COleVariant& operator=(LONG value);
    COleVariant& operator=(float value);
    COleVariant& operator=(double value);

    // Same type and same value; texts compare by their characters.
    bool operator==(const VARIANT& other) const;
    bool operator==(const COleVariant& other) const { return *this == static_cast<const VARIANT&>(other); }
    bool operator==(LPCVARIANT other) const;

    operator LPVARIANT() { return this; }
    operator LPCVARIANT() const { return this; }

    void Clear();
    // Takes over `source`'s value, leaving it VT_EMPTY.
    void Attach(VARIANT& source);
    // Hands the value to the caller, who clears it; this one becomes VT_EMPTY.
    VARIANT Detach();
    // Converts the value (or `source`'s) to `type` in place; a failure throws
    // the framework's COleException with the conversion's code.
    void ChangeType(VARTYPE type, LPVARIANT source = nullptr);
};
