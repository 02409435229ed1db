// The rows of the shared-parameter catalogue and the catalogue built from
// them. Internal to the library.
#pragma once

#include <span>

#include <tresk/platform/base/Export.h>
#include <tresk/units/Unit.h>
#include <tresk/units/UnitFormat.h>
#include <tresk/units/sharedparams/SharedParamDescriptions.h>

namespace tresk::sharedparams {

// The format of a row that takes its unit's standard format and precision.
inline constexpr enUnitFormat kStandardFormat = static_cast<enUnitFormat>(7);
inline constexpr enUnitPrec kAnyPrecision = static_cast<enUnitPrec>(-1);

struct SharedParamRow {
    const char* key;
    int group;
    enUnit unit;
    // A code-page-1252 translation key ("@context@German text"), or a plain
    // text that is not translated.
    const char* description;
    enUnitFormat format = kStandardFormat;
    enUnitPrec precision = kAnyPrecision;
};

// Every insertion in its order; a key may come more than once.
std::span<const SharedParamRow> SharedParamRows();

// The keys that are no longer written (each has a successor).
inline constexpr const wchar_t* kObsoleteSharedParamKeys[] = {
    L"KOV_VE_AIRFLOWRATE_2",
    L"KOV_VE_BALANCING_SETTING_2",
    L"KOV_VE_PRESSURE_BALANCING_2",
    L"KOV_VE_PRESSURE_LOSS_2",
    L"KOV_VE_SOUNDLEVEL_2",
    L"KOV_VE_ZETA_VALUE_2",
    L"KOV_VE_ELEMENT_MANUFACTURER_NAME",
    L"KOV_PW_ELEMENT_MANUFACTURER_NAME",
    L"KOV_HT_ELEMENT_MANUFACTURER_NAME",
    L"KOV_WW_ELEMENT_MANUFACTURER_NAME",
    L"KOV_GS_ELEMENT_MANUFACTURER_NAME",
    L"KOV_VE_ELEMENT_ARTICLE_NUMBER",
    L"KOV_PW_ELEMENT_ARTICLE_NUMBER",
    L"KOV_HT_ELEMENT_ARTICLE_NUMBER",
    L"KOV_WW_ELEMENT_ARTICLE_NUMBER",
    L"KOV_GS_ELEMENT_ARTICLE_NUMBER",
};

// A new catalogue from the rows, descriptions translated into the current
// language; a key's first row is the one kept.
TRESK_TESTABLE SharedParamMap BuildSharedParamTable();

}  // namespace tresk::sharedparams
