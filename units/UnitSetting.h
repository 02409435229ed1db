// kovUnitSetting: how one kind of value is stored (its base unit) and shown
// and typed (target unit, format and precision), and the fixed table between
// nominal diameters (DN) and nominal pipe sizes (NPS).
#pragma once

#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/units/Unit.h>
#include <tresk/units/UnitFormat.h>

class TRESK_API kovUnitSetting {
public:
    kovUnitSetting(const wchar_t* name, const wchar_t* usage, enUnit baseUnit, enUnit targetUnit,
                   enUnitFormat targetFormat, enUnitPrec targetPrecision, bool (*variableTest)(CString&),
                   double (*variableEvaluation)(const wchar_t*), bool registerSetting);
    kovUnitSetting(const kovUnitSetting&) = delete;
    kovUnitSetting& operator=(const kovUnitSetting&) = delete;

    // The NPS text of a DN; for a DN without one the translated "-(DN %d)"
    // with the DN. Empty while no unit setting has been constructed.
    CString getNPSFromDN(int dn) const;
    // The DN whose NPS text is exactly `nps`; 0 when there is none.
    int getDNFromNPS(CString nps) const;
    // "DN 100" as "4 NPS"; a text without a known DN comes back lower-cased,
    // without "dn" and trimmed.
    CString getNPSFromDNWithLabel(CString text) const;

    CString name;
    // German text naming what the setting is for.
    CString usage;
    enUnit baseUnit;
    enUnitFormat baseFormat;
    enUnitPrec basePrecision;
    enUnit targetUnit;
    enUnitFormat targetFormat;
    enUnitPrec targetPrecision;
    enUnit defaultTargetUnit;
    enUnitFormat defaultTargetFormat;
    enUnitPrec defaultTargetPrecision;
    // Empty: every unit of the base unit's group may be chosen.
    CArray<enUnit, const enUnit&> allowedUnits;
    // Whether a text names a variable of the host, and its value in the base unit.
    bool (*variableTest)(CString& text);
    double (*variableEvaluation)(const wchar_t* text);

private:
    static void initDnToNpsMap();
    static void initNpsToDnMap();
};
