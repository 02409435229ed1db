// CDynContextMenu: the description, its keyword lists and items, the
// process-wide placement, owner, title and activated menus, and the popup
// built from the current menu's items.
#include <tresk/controls/contextmenu/DynContextMenu.h>

#include <algorithm>

#include <tresk/controls/contextmenu/DynContextMenuParser.h>
#include <tresk/core/formatting/Formatting.h>
#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/ModuleState.h>
#include <tresk/platform/ui/gdi/SystemColors.h>
#include <tresk/platform/ui/menus/DrawnMenu.h>
#include <tresk/platform/ui/menus/Menu.h>
#include <tresk/platform/ui/window/Hooks.h>
#include <tresk/platform/ui/window/Input.h>
#include <tresk/platform/ui/window/Wnd.h>

using tresk::controls::ContextMenuItem;
using tresk::controls::ContextMenuItems;

namespace {

// Builds context menus from text. The Add methods collect groups in m_description, InitMenu and
// init hand them to the parser, which fills the items and the keyword lists, and
// getCommandFromContextMenu opens a popup made from the items and returns the keyword of the
// chosen entry. The popup code works on process-wide state that points at the current menu's items
// without owning them, so a menu has to be activated before it is shown and deactivated before its
// items go.
constexpr const wchar_t* kCommandMarker = L"|CMD|";
constexpr const wchar_t* kSeparator = L"<SEPARATOR>";
// TrackPopupMenu's flags for a recursive popup answered with its command.
constexpr UINT kTrackFlags = 0x0183;
// The pixels of this colour are transparent in items' bitmaps.
constexpr COLORREF kMagenta = 0xFF00FF;
// The kit's look while no popup is open.
constexpr int kIdleMenuStyle = 2;

// What all context menus of the process share; for the user-interface
// thread only, as the menus are.
struct SharedMenuState {
    const ContextMenuItems* current = nullptr;
    std::vector<const ContextMenuItems*> activated;
    HHOOK hook = nullptr;
    HWND owner = nullptr;
    CString title;
    bool placed = false;
    POINT point{};
    enMenuPos mode = eMenuPosCenterCenter;
    int customColors = 0;
};

SharedMenuState& Shared() {
    static SharedMenuState state;
    return state;
}

// The first menu of the process places popups at the centre of the screen.
void PlaceAtScreenCentre() {
    SharedMenuState& state = Shared();
    if (state.placed) return;
    state.placed = true;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    state.point = POINT{width / 2, height / 2};
    state.mode = eMenuPosCenterCenter;
}

// A flag names the part of the menu that lies at the point, so eMenuPosRightBottom opens it up and
// to the left. eMenuPosStored does not arrive here, because StorePlacement returns before storing
// it.
UINT AlignmentFlags(enMenuPos mode) {
    switch (mode) {
    case eMenuPosCenterTop: return TPM_CENTERALIGN;
    case eMenuPosRightTop: return TPM_RIGHTALIGN;
    case eMenuPosLeftBottom: return TPM_BOTTOMALIGN;
    case eMenuPosCenterBottom: return TPM_CENTERALIGN | TPM_BOTTOMALIGN;
    case eMenuPosRightBottom: return TPM_RIGHTALIGN | TPM_BOTTOMALIGN;
    case eMenuPosLeftCenter: return TPM_VCENTERALIGN;
    case eMenuPosCenterCenter: return TPM_CENTERALIGN | TPM_VCENTERALIGN;
    case eMenuPosRightCenter: return TPM_RIGHTALIGN | TPM_VCENTERALIGN;
    default: return TPM_LEFTALIGN | TPM_TOPALIGN;
    }
}

void StorePlacement(enMenuPos mode, const POINT* point) {
    if (mode == eMenuPosStored) return;
    SharedMenuState& state = Shared();
    if (point) {
        state.point = *point;
    } else {
        GetCursorPos(&state.point);
    }
    state.mode = mode;
}

CString CommandKeyWord(const CString& keyword) {
    const int comma = keyword.Find(L',');
    return comma < 0 ? keyword : keyword.Left(comma);
}

// Applies an item's flags to its entry, named by command id or (for a popup
// entry) by position.
void ApplyFlags(HMENU menu, const ContextMenuItem& item, UINT entry, UINT by) {
    // A negative value leaves the entry as it was appended.
    if (item.checkFlags >= 0) CheckMenuItem(menu, entry, static_cast<UINT>(item.checkFlags) | by);
    if (item.enableFlags >= 0) EnableMenuItem(menu, entry, static_cast<UINT>(item.enableFlags) | by);
}

class PopupBuilder {
public:
    explicit PopupBuilder(HMENU top) : m_top(top) { tresk::ui::SetMenuBitmapBackground(top, kMagenta); }

    void Append(HMENU menu, const ContextMenuItem& item) {
        if (item.IsSeparator()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            return;
        }
        // With MF_OWNERDRAW Windows keeps the text pointer as item data and makes no copy, so the
        // items have to stay unchanged while the popup exists.
        AppendMenuW(menu, MF_OWNERDRAW, static_cast<UINT_PTR>(item.id), item.text);
        SetImage(menu, static_cast<UINT>(item.id), FALSE, item);
        ApplyFlags(menu, item, static_cast<UINT>(item.id), MF_BYCOMMAND);
    }

    void AppendPopup(const ContextMenuItem& item) {
        // Once attached below, the submenu is destroyed together with its parent, so nothing here
        // destroys it.
        const HMENU submenu = CreatePopupMenu();
        tresk::ui::SetMenuBitmapBackground(submenu, kMagenta);
        AppendMenuW(m_top, MF_POPUP | MF_OWNERDRAW, reinterpret_cast<UINT_PTR>(submenu), item.text);
        // A popup entry is addressed by position, not by a command id: as the fourth entry
        // appended it is at 3.
        const auto position = static_cast<UINT>(GetMenuItemCount(m_top) - 1);
        SetImage(m_top, position, TRUE, item);
        for (const auto& subItem : item.subItems) Append(submenu, *subItem);
        ApplyFlags(m_top, item, position, MF_BYPOSITION);
    }

private:
    void SetImage(HMENU menu, UINT entry, BOOL byPosition, const ContextMenuItem& item) {
        if (!item.image) return;
        // An image with an alpha channel brings its own transparency.
        if (item.image->HasAlphaChannel()) tresk::ui::SetMenuBitmapBackground(m_top, tresk::ui::kNoBitmapBackground);
        tresk::ui::SetMenuItemImage(menu, entry, byPosition, *item.image);
    }

    HMENU m_top;
};

UINT TrackCurrentMenu() {
    const SharedMenuState& state = Shared();
    if (!state.current || state.current->empty()) return 0;
    CMenu popup;
    popup.CreatePopupMenu();
    PopupBuilder builder(popup);
    for (const auto& item : *state.current) {
        if (item->subItems.empty()) {
            builder.Append(popup, *item);
        } else {
            builder.AppendPopup(*item);
        }
    }
    if (!state.title.IsEmpty()) {
        const COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);
        tresk::ui::SetMenuTitle(popup, state.title, GetSysColor(COLOR_CAPTIONTEXT),
                                tresk::ui::BleachColor(50, caption), caption);
    }
    tresk::ui::SetMenuLook({kIdleMenuStyle, false});
    // A named object, so that the look lasts until TrackPopupMenu has returned.
    const tresk::ui::ScopedMenuLook look({tresk::ui::kFlatMenuStyle, state.customColors != 0});
    return static_cast<UINT>(::TrackPopupMenu(popup, AlignmentFlags(state.mode) | kTrackFlags, state.point.x,
                                              state.point.y, 0, state.owner, nullptr));
}

CString KeyWordOfId(const ContextMenuItems& items, UINT id) {
    for (const auto& item : items) {
        if (static_cast<UINT>(item->id) == id) return item->keyword;
        for (const auto& subItem : item->subItems) {
            if (static_cast<UINT>(subItem->id) == id) return subItem->keyword;
        }
    }
    return CString();
}

}  // namespace

CDynContextMenu::CDynContextMenu(bool withItems) {
    // Without an item list the object handles only the prompt and the keyword lists: init still
    // parses them, while activateMe, ClearItems and setMenuItemState return at once.
    if (withItems) m_items = std::make_unique<ContextMenuItems>();
    PlaceAtScreenCentre();
}

CDynContextMenu::~CDynContextMenu() {
    // This comes first, since the shared state holds plain pointers to the item list that is freed
    // with this object.
    deActivateMe();
    ClearItems();
    Shared().owner = nullptr;
    Shared().customColors = 0;
}

void CDynContextMenu::ClearItems() {
    if (!m_items) return;
    m_items->clear();
    Shared().title.Empty();
}

void CDynContextMenu::AddMenuItem(LPCWSTR keyword, const CString& text, const CFilePath& imageFile, bool append) {
    CString shown = text;
    // A '>' closes a group in the description, so trailing ones are taken off: "More >>" is stored
    // as "More".
    shown.TrimRight(L" >");
    CString group;
    group.Format(L"<%s||%s|%s>", keyword, shown.GetString(), imageFile.GetString());
    AddRawString(group, append);
}

void CDynContextMenu::AddMenuItem(LPCWSTR keyword, const CString& text, UINT bitmapId, int append, HINSTANCE module) {
    CString shown = text;
    shown.TrimRight(L" >");
    if (bitmapId == 0) {
        CString group;
        group.Format(L"<%s||%s>", keyword, shown.GetString());
        AddRawString(group, append);
        return;
    }
    // One module serves the bitmap ids of the whole menu, because init passes m_bitmapModule to
    // the parser once: the last module given counts, and if none was given the resource module is
    // taken.
    if (module) {
        m_bitmapModule = module;
    } else if (!m_bitmapModule) {
        m_bitmapModule = AfxGetResourceHandle();
    }
    CString group;
    group.Format(L"<%s||%s|%i>", keyword, shown.GetString(), static_cast<int>(bitmapId));
    AddRawString(group, append);
}

void CDynContextMenu::AddRawString(LPCWSTR text, int append) {
    if (append) {
        m_description += text;
    } else {
        m_description.Insert(0, text);
    }
}

void CDynContextMenu::AddSeparator(int append) {
    const int length = static_cast<int>(std::wcslen(kSeparator));
    // An empty description gets no separator, nor does an end that already has one, so repeated
    // calls do not pile them up.
    if (m_description.GetLength() < length) return;
    const CString end = append ? m_description.Right(length) : m_description.Left(length);
    if (end == kSeparator) return;
    AddRawString(kSeparator, append);
}

// Leaves the group open: what is appended up to EndSubMenu, which adds the closing '>', lies
// inside it, while a group added in front lands outside.
void CDynContextMenu::BeginSubMenu(LPCWSTR head) { m_description += FormatText(L"<%s", head); }

void CDynContextMenu::EndSubMenu(LPCWSTR tail) { m_description += FormatText(L"%s>", tail); }

int CDynContextMenu::InitMenu(CWnd* owner, int customColors) {
    Shared().customColors = customColors;
    if (m_description.IsEmpty()) return 0;
    m_description.Insert(0, kCommandMarker);
    init(m_description, false, owner);
    return 1;
}

void CDynContextMenu::init(LPCWSTR description, bool activate, CWnd* owner) {
    deActivateMe();
    ClearItems();
    // ClearItems returns before it reaches the title when there is no item list, so the title is
    // emptied here too.
    Shared().title.Empty();
    m_prompt.Empty();
    m_keyWordList.Empty();
    m_internalKeyWords.clear();
    m_translatedKeyWords.clear();

    const std::wstring_view text = description ? std::wstring_view(description) : std::wstring_view();
    const std::size_t marker = text.find(kCommandMarker);
    // Without a marker find gives npos, and the whole text becomes both the prompt and the menu
    // part.
    m_prompt = CString(text.substr(0, marker));
    const std::wstring_view menuPart = marker == std::wstring_view::npos ? text : text.substr(marker + 5);
    tresk::controls::ParsedKeyWords keyWords;
    tresk::controls::ParseMenuPart(menuPart, keyWords, m_items.get(), m_bitmapModule);
    m_internalKeyWords = std::move(keyWords.internal);
    m_translatedKeyWords = std::move(keyWords.translated);

    for (const CString& keyword : m_translatedKeyWords) m_keyWordList += keyword + L" ";
    // Separates the two lists: translated A and B with internal a and b give "A B  _ a b ".
    m_keyWordList += L" _ ";
    for (const CString& keyword : m_internalKeyWords) m_keyWordList += keyword + L" ";

    if (activate) activateMe(1);
    CWnd* const window = owner ? owner : AfxGetMainWnd();
    Shared().owner = window ? window->GetSafeHwnd() : nullptr;
}

void CDynContextMenu::activateMe(int registerHook) {
    if (!m_items) return;
    SharedMenuState& state = Shared();
    state.current = m_items.get();
    if (!registerHook || std::ranges::find(state.activated, m_items.get()) != state.activated.end()) return;
    state.activated.push_back(m_items.get());
    if (!state.hook) {
        state.hook = SetWindowsHookExW(WH_GETMESSAGE, &CDynRightButtonHook::GetMsgProc, nullptr, GetCurrentThreadId());
    }
}

void CDynContextMenu::deActivateMe() {
    SharedMenuState& state = Shared();
    std::erase(state.activated, m_items.get());
    if (state.activated.empty() && state.hook) {
        UnhookWindowsHookEx(state.hook);
        state.hook = nullptr;
    }
    state.current = nullptr;
}

CString CDynContextMenu::getCommandFromContextMenu(enMenuPos mode, POINT* point) {
    activateMe(0);
    StorePlacement(mode, point);
    const UINT chosen = TrackCurrentMenu();
    const SharedMenuState& state = Shared();
    // The popup runs a message loop of its own, in which code may deactivate the menu, so current
    // is tested again.
    if (chosen == 0 || !state.current) return CString();
    CString keyword = KeyWordOfId(*state.current, chosen);
    // A keyword stored as "_copy" is returned as "copy"; setMenuItemState puts the underscore back
    // when it looks for the item.
    if (keyword.Left(1) == L"_") keyword.Delete(0);
    return keyword;
}

// Opens no popup itself: it makes this menu current and stores the placement, which a later call
// with eMenuPosStored uses.
void CDynContextMenu::showContextMenuNow(enMenuPos mode, POINT* point) {
    activateMe(0);
    StorePlacement(mode, point);
}

void CDynContextMenu::setMenuItemState(LPCWSTR keyword, int check, int enable) {
    if (!m_items || !keyword) return;
    // "copy,1" and "_copy" both look for "_copy". The flags are only stored here; ApplyFlags sets
    // them when the next popup is built.
    CString wanted = CommandKeyWord(keyword);
    if (wanted.Left(1) != L"_") wanted.Insert(0, L"_");
    for (const auto& item : *m_items) {
        ContextMenuItem* found = item->keyword == wanted ? item.get() : nullptr;
        for (auto sub = item->subItems.begin(); !found && sub != item->subItems.end(); ++sub) {
            if ((*sub)->keyword == wanted) found = sub->get();
        }
        if (found) {
            found->checkFlags = check;
            found->enableFlags = enable;
            return;
        }
    }
}

// Moves the mark: with the prompt "<Yes> No", the translated keywords Yes and No and index 1, the
// old brackets go first and the result is "Yes <No>". The index counts from 0, a negative one only
// removes the mark, and on failure the old mark is gone too.
bool CDynContextMenu::setDefault(int index) {
    const int open = m_prompt.Find(L'<');
    const int close = m_prompt.Find(L'>');
    if (open >= 0 && close >= 0 && open < close) {
        const CString marked = m_prompt.Mid(open, close - open + 1);
        m_prompt.Replace(marked, m_prompt.Mid(open + 1, close - open - 1));
    }
    if (index < 0) return true;
    if (static_cast<std::size_t>(index) >= m_translatedKeyWords.size()) return false;
    const CString& keyword = m_translatedKeyWords[static_cast<std::size_t>(index)];
    if (keyword.IsEmpty() || m_prompt.Find(keyword) < 0) return false;
    m_prompt.Replace(keyword, L"<" + keyword + L">");
    return true;
}

LPCWSTR CDynContextMenu::getInternalKeyWordAt(int index) {
    // The returned pointer stays good until the next call on the same thread, which reuses this
    // buffer. The index counts from 1, and one out of range gives an empty string.
    static thread_local CString keyword;
    keyword.Empty();
    if (index >= 1 && static_cast<std::size_t>(index) <= m_internalKeyWords.size()) {
        keyword = CommandKeyWord(m_internalKeyWords[static_cast<std::size_t>(index - 1)]);
    }
    return keyword;
}

// Counts from 1 to match getInternalKeyWordAt. Only the stored keyword is cut at its comma, so one
// passed in with a comma finds nothing.
int CDynContextMenu::getKeyWordIndex(LPCWSTR keyword) {
    if (!keyword) return -1;
    for (std::size_t i = 0; i < m_internalKeyWords.size(); ++i) {
        if (CommandKeyWord(m_internalKeyWords[i]) == keyword) return static_cast<int>(i + 1);
    }
    return -1;
}

// The two lists are parallel, so a position in one is used in the other. The pointer returned
// belongs to the list and lasts until init fills it anew; without a match the argument itself
// comes back.
LPCWSTR CDynContextMenu::getInternalKeyWordFor(LPCWSTR translated) {
    if (!translated) return translated;
    for (std::size_t i = 0; i < m_translatedKeyWords.size(); ++i) {
        if (tresk::text::CompareNoCase(m_translatedKeyWords[i].View(), translated) == 0) return m_internalKeyWords[i];
    }
    return translated;
}

// Compares the exact keyword, case and comma part included, where the search the other way ignores
// case.
LPCWSTR CDynContextMenu::getTranslatedKeyWordFor(LPCWSTR internal) {
    if (!internal) return internal;
    for (std::size_t i = 0; i < m_internalKeyWords.size(); ++i) {
        if (m_internalKeyWords[i] == internal) return m_translatedKeyWords[i];
    }
    return internal;
}

// init empties the title, so it has to be set after InitMenu and before the popup opens.
void CDynRightButtonHook::setMenuTitle(const CString& title) { Shared().title = title; }

void CDynRightButtonHook::removeMenuTitle() { Shared().title.Empty(); }

LRESULT CALLBACK CDynRightButtonHook::GetMsgProc(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(Shared().hook, code, wParam, lParam);
}
