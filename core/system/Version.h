// Version numbers of the family's programs, modules and data files: tVersion,
// two 16-bit parts read from and written to the family's version texts, and
// vercmp, which orders two version texts directly.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

// The minor part holds up to four decimal digits; in the three-part form its
// hundreds are the middle number and its last two digits the last (minor
// 1203 of major 5 is 5.12.3).
struct TRESK_API tVersion {
    SHORT major = 0;
    SHORT minor = 0;

    // Reads "5.1203", "5.12" (minor 1200), "51203" and the like; 0, with the
    // version unchanged, for a text without a '.' after its first character
    // that holds fewer than 4 or more than 8 digits; else 1.
    int SetFromString(const CString& text);
    // "%i.%i.%i" of major, minor / 100 and minor % 100 with `threeParts`,
    // else "%i.%04i" of major and minor.
    CString FormatVersion(bool threeParts);
    // -1, 0 or 1: the major parts compared, then the minor parts.
    int Compare(const tVersion& other) const;
    // Non-zero when the major part is above 0.
    int IsValid() const;
    void Reset();
};

// Below 0, 0 or above 0 as `a` is a lower, the same or a higher version than
// `b`. After trimming, trailing '0's and '.'s of a text holding a '.' and its
// leading '.'s are dropped; the numbers before the first '.' decide, and when
// they are equal the whole texts compared without regard to case, so the
// rest is ordered like the digits of a decimal fraction ("1.25" < "1.3").
TRESK_API int vercmp(const wchar_t* a, const wchar_t* b);
