// The feature-switch list. It is guarded by a lock, since worker threads may
// ask for a switch while the interface thread changes the list.
#include <tresk/core/features/BetaCode.h>

#include <mutex>

#include <tresk/core/collections/ArrayEx.h>

namespace {

constexpr const wchar_t* kDisableAll = L"DisableAllBetaCodes";
constexpr const wchar_t* kReadyForTest = L"RFT";
// Passed to SetSize as the growth step, so storage is enlarged by eight entries at a time and not
// at every added switch.
constexpr INT_PTR kGrowthStep = 8;

struct SwitchList {
    SwitchList() { switches.SetSize(0, kGrowthStep); }

    // The lock is not recursive: a function that holds it must not call another function of
    // BetaCode, as each of them locks for itself.
    std::mutex lock;
    CArrayEx<CString, const CString&> switches;
};

SwitchList& List() {
    static SwitchList list;
    return list;
}

bool SameNameNoCase(const CString& listed, const CString& name) { return listed.CompareNoCase(name) == 0; }

// Gives the first match, or a negative index when there is none. The caller must already hold the
// list's lock, here and in IsListed.
INT_PTR IndexNoCase(const CArrayEx<CString, const CString&>& switches, const wchar_t* name) {
    return switches.Find(CString(name), SameNameNoCase);
}

bool IsListed(const CArrayEx<CString, const CString&>& switches, const wchar_t* name) {
    return IndexNoCase(switches, name) >= 0;
}

}  // namespace

namespace BetaCode {

int Add(const wchar_t* name) {
    if (!name) return 0;
    auto& list = List();
    const std::lock_guard guard(list.lock);
    // Test and insertion happen under one lock, so two threads adding the same name cannot both
    // succeed.
    if (IsListed(list.switches, name)) return 0;
    list.switches.Add(CString(name));
    return 1;
}

int Remove(const wchar_t* name) {
    if (!name) return 0;
    auto& list = List();
    const std::lock_guard guard(list.lock);
    // "*" is tested before the search and gives 1 even when the list was already empty.
    if (CString(name) == L"*") {
        list.switches.RemoveAll();
        return 1;
    }
    const INT_PTR index = IndexNoCase(list.switches, name);
    if (index < 0) return 0;
    // Change can give two entries the same name, and then one more stays listed after this.
    list.switches.RemoveAt(index);
    return 1;
}

bool Change(const CString& name, const CString& newName) {
    auto& list = List();
    const std::lock_guard guard(list.lock);
    const INT_PTR index = list.switches.Find(name);
    if (index < 0) return false;
    // Only the copy is trimmed, to test for blanks. Storing " A " keeps its blanks, and Check("A")
    // then does not find it.
    CString trimmed(newName);
    if (trimmed.Trim().IsEmpty()) {
        list.switches.RemoveAt(index);
    } else {
        list.switches[index] = newName;
    }
    return true;
}

int Check(const wchar_t* name) {
    if (!name) return 0;
    auto& list = List();
    const std::lock_guard guard(list.lock);
    // The disabling switch also hides itself: asking for "DisableAllBetaCodes" gives 0 whether it
    // is listed or not.
    return IsListed(list.switches, name) && !IsListed(list.switches, kDisableAll) ? 1 : 0;
}

// "DisableAllBetaCodes" blocks this path too, since "RFT" goes through Check. A null name also
// gives 1 while "RFT" is on. The two calls lock separately, so the list may change between them.
int CheckRFT(const wchar_t* name) { return Check(name) ? 1 : Check(kReadyForTest); }

CString GetList() {
    auto& list = List();
    const std::lock_guard guard(list.lock);
    return list.switches.Join(L";", [](const CString& listed) { return listed; });
}

void SetList(const CString& text) {
    auto& list = List();
    const std::lock_guard guard(list.lock);
    list.switches.Split(text, L";");
    // Neighbouring separators leave empty pieces: "A;;B" splits into "A", "" and "B", and the
    // empty one is dropped here.
    list.switches.RemoveAllOf(CString());
}

}  // namespace BetaCode
