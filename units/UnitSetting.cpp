// The unit setting's construction and the table between nominal diameters
// and nominal pipe sizes, filled when the first setting is constructed.
#include <tresk/units/UnitSetting.h>

#include <atomic>
#include <mutex>

#include <tresk/core/formatting/Formatting.h>
#include <tresk/core/strings/NumberText.h>
#include <tresk/platform/base/Map.h>
#include <tresk/core/translation/LibraryTranslation.h>

namespace {

// Fills two maps from one constant table of pipe sizes, one from DN to NPS text and one back, and
// answers lookups in both directions. The first constructor call fills both maps and then sets a
// flag; the lookups read that flag before they touch a map. After that the maps are not written
// again, so the lookups take no lock. The maps are shared by all settings, while units, formats
// and precisions belong to the single setting.
struct PipeSize {
    int dn;
    const wchar_t* nps;
};

constexpr PipeSize kPipeSizes[] = {
    {6, L"1/8"},   {8, L"1/4"},   {10, L"3/8"},  {15, L"1/2"},     {16, L"5/8"},   {20, L"3/4"},
    {25, L"1"},    {32, L"1 1/4"}, {40, L"1 1/2"}, {50, L"2"},      {65, L"2 1/2"}, {80, L"3"},
    {100, L"4"},   {125, L"5"},   {150, L"6"},   {200, L"8"},      {250, L"10"},   {300, L"12"},
    {350, L"14"},  {400, L"16"},  {450, L"18"},  {500, L"20"},     {550, L"22"},   {600, L"24"},
    {650, L"26"},  {700, L"28"},  {750, L"30"},  {800, L"32"},     {900, L"36"},   {1000, L"40"},
    {1050, L"42"}, {1100, L"44"}, {1200, L"48"}, {1300, L"52"},    {1400, L"56"},  {1500, L"60"},
    {1600, L"64"}, {1700, L"68"}, {1800, L"72"}, {1900, L"76"},    {2000, L"80"},  {2200, L"88"},
};

// A prime a little above the number of sizes.
constexpr UINT kPipeSizeBuckets = 53;

CMap<int, int, CString, const CString&> dnToNps;
// Keyed by CString, so a lookup compares the characters and not the address of the literal in the
// table.
CMap<CString, const wchar_t*, int, int> npsToDn;
std::once_flag pipeSizesFilling;
// Set once both maps are filled; until then they read as empty.
std::atomic<bool> pipeSizesFilled{false};

}  // namespace

// The target unit, format and precision are stored twice, so the defaults remain when the current
// ones are changed later. The base side starts as decimal with eUnitPrec8 whatever the caller
// passes.
kovUnitSetting::kovUnitSetting(const wchar_t* settingName, const wchar_t* settingUsage, enUnit base, enUnit target,
                               enUnitFormat format, enUnitPrec precision, bool (*isVariable)(CString&),
                               double (*evaluateVariable)(const wchar_t*), bool /*registerSetting*/)
    : name(settingName),
      usage(settingUsage),
      baseUnit(base),
      baseFormat(eUnitFormatDecimal),
      basePrecision(eUnitPrec8),
      targetUnit(target),
      targetFormat(format),
      targetPrecision(precision),
      defaultTargetUnit(target),
      defaultTargetFormat(format),
      defaultTargetPrecision(precision),
      variableTest(isVariable),
      variableEvaluation(evaluateVariable) {
    std::call_once(pipeSizesFilling, [] {
        initDnToNpsMap();
        initNpsToDnMap();
        // Must stay after both fills: the release store pairs with the acquire loads in the
        // lookups, so a thread that reads true also sees the complete maps.
        pipeSizesFilled.store(true, std::memory_order_release);
    });
}

void kovUnitSetting::initDnToNpsMap() {
    dnToNps.InitHashTable(kPipeSizeBuckets);
    for (const PipeSize& size : kPipeSizes) dnToNps.SetAt(size.dn, size.nps);
}

void kovUnitSetting::initNpsToDnMap() {
    npsToDn.InitHashTable(kPipeSizeBuckets);
    for (const PipeSize& size : kPipeSizes) npsToDn.SetAt(size.nps, size.dn);
}

CString kovUnitSetting::getNPSFromDN(int dn) const {
    if (!pipeSizesFilled.load(std::memory_order_acquire)) return CString();
    CString nps;
    if (dnToNps.Lookup(dn, nps)) return nps;
    // The translation keeps the source's conversions, so it may serve as the format.
    return sformat(tresk::TranslateLibraryText(L"-(DN %d)"), dn);
}

int kovUnitSetting::getDNFromNPS(CString nps) const {
    if (!pipeSizesFilled.load(std::memory_order_acquire)) return 0;
    int dn = 0;
    npsToDn.Lookup(nps, dn);
    return dn;
}

// Traced for "DN 99": lower-casing, removing "dn" and trimming leave "99", the map has no 99, and
// "99" is returned. Before the maps are filled the text comes back unchanged.
CString kovUnitSetting::getNPSFromDNWithLabel(CString text) const {
    if (!pipeSizesFilled.load(std::memory_order_acquire)) return text;
    text.MakeLower();
    text.Replace(L"dn", L"");
    text.Trim();
    const int dn = tresk::numbertext::ToInt(text.View());
    CString nps;
    if (dn > 0 && dnToNps.Lookup(dn, nps)) return nps + L" NPS";
    return text;
}
