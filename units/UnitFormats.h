// Formats and precisions: the formats each unit offers, its standard format
// and precision, and the texts that name a format and a precision.
#pragma once

#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/units/Unit.h>
#include <tresk/units/UnitFormat.h>

namespace kovUnits {

// The formats `code` may be written in, in the order a menu offers them.
TRESK_API void getUnitFormatArray(CArray<enUnitFormat, const enUnitFormat&>& formats, enUnit code);
// The standard format and precision of `code`, always one of its formats.
TRESK_API void getUnitStandardFormat(enUnitFormat& format, enUnitPrec& precision, enUnit code);
// The translated name of a format; empty for a value that is none.
TRESK_API CString getUnitFormatName(enUnitFormat format);
// A sample of a value written with the precision ("0.00", "0 1/4"); not translated.
TRESK_API CString getUnitPrecName(enUnitFormat format, enUnitPrec precision);

}  // namespace kovUnits
