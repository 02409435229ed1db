// The catalogue of the family's shared parameters: for every key its
// translated description, its unit, display format and precision and its
// group, and the keys that are no longer used.
#pragma once

#include <map>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/units/Unit.h>
#include <tresk/units/UnitFormat.h>

// One catalogue entry.
struct TRESK_API sharedParamInfo {
    // The format 7 stands for the unit's standard format and precision,
    // whatever precision is given.
    sharedParamInfo(const CString& description, enUnit unit, enUnitFormat format, enUnitPrec precision,
                    const CString& additionalText, int group);

    // Translated when the catalogue was built.
    CString description;
    // Always empty.
    CString additionalText;
    enUnit unit;
    enUnitFormat format;
    enUnitPrec precision;
    // 0 to 3, kept for the host programs.
    int group;
};

// Keys compare exactly, letter case included.
using SharedParamMap = std::map<CString, sharedParamInfo>;

class TRESK_API CSharedParamDescriptions {
public:
    CSharedParamDescriptions() = delete;

    // The key's description cut by extractDescriptionPart; empty for a key
    // that is not in the catalogue.
    static CString getDescription(CString key, bool full, bool braces);
    // Without `full` only the part after the first ": " stays; with `braces`
    // "{}" become "()", without them everything from the first "{" goes;
    // the text is trimmed.
    static void extractDescriptionPart(CString& text, bool full, bool braces);
    // The key's entry, or else an entry with the description "sInvalidParam",
    // unit 0 and group 3. The reference stays valid until the library is unloaded.
    static const sharedParamInfo& getParamInfo(CString key);
    static const SharedParamMap& getGlobalParameterList();
    // Whether the key is one of the keys no longer used.
    static bool isParamObsolete(CString key);
};
