// CLangFilter: the display languages, print languages, regions and named text
// features that one product offers, read from a language-filter file; and
// filterRegions, which thins a list of regions to those a product offers.
#pragma once

#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedLists.h>
#include <tresk/platform/base/TypedMaps.h>

class TRESK_API CLangFilter {
public:
    // 0 display, 1 print, 2 both (for a list: the display list).
    enum EType { eDisplay = 0, ePrint = 1, eBoth = 2 };

    static CLangFilter& GetInstance();

    // Reads the entry of a product; false, nothing changed, when the file
    // cannot be read.
    bool Init(const CFilePath& file, const CString& productKey);
    // Reads the product's text features again; null when the file, the
    // product's entry or its "Features" node is missing.
    const CMapStringToString* LoadFeatures();

    const CStringList& GetLangAbbrList(EType type) const;
    const CStringList& GetRegionAbbrList() const;
    // Whether the list holds the code (without regard to case).
    bool ContainsLanguage(const CString& code, EType type);
    // True when the list holds the code; otherwise false and the code replaced
    // by the system's language or the list's first entry. Without a list
    // every code is valid.
    bool CheckLanguage(CString& code, EType type);
    // The feature's value, else `defaultValue` itself.
    const wchar_t* GetStringFeature(const wchar_t* name, const wchar_t* defaultValue) const;

    CLangFilter() = default;
    CLangFilter(const CLangFilter&) = delete;
    CLangFilter& operator=(const CLangFilter&) = delete;

private:
    CString m_file;
    CString m_productKey;
    CStringList m_displayLanguages;
    CStringList m_printLanguages;
    CStringList m_regions;
    CMapStringToString m_features;
};

// Removes from `regions` the entries (tokens or whole "Name" values) whose
// token the product's "Region" leaf does not name; unchanged when the file
// cannot be read or the product offers all regions.
TRESK_API void filterRegions(CStringList* regions, const wchar_t* file, const CString& productKey);
