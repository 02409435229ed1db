// CDynContextMenu: a popup menu described by a keyword text, shown at a
// chosen place, that gives back the keyword of the chosen item instead of a
// command id. The description also yields the lists of internal and
// translated keywords, so that a host can offer the same choices at its own
// prompt. CDynRightButtonHook keeps the title of the next popup and the
// per-thread message hook of the activated menus.
//
// A description is an optional prompt text, the marker "|CMD|" and the menu
// part: groups "<keyword|translated keyword|text|image>", where a group
// holding further groups is a submenu, and "<SEPARATOR>" for a separator.
#pragma once

#include <memory>
#include <vector>

#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class CWnd;

// Where a popup opens relative to its point.
enum enMenuPos {
    eMenuPosStored = 0,  // the point and placement stored last
    eMenuPosLeftTop = 1,
    eMenuPosCenterTop = 2,
    eMenuPosRightTop = 3,
    eMenuPosLeftBottom = 4,
    eMenuPosCenterBottom = 5,
    eMenuPosRightBottom = 6,
    eMenuPosLeftCenter = 7,
    eMenuPosCenterCenter = 8,
    eMenuPosRightCenter = 9,
};

namespace tresk::controls {
struct ContextMenuItem;
using ContextMenuItems = std::vector<std::unique_ptr<ContextMenuItem>>;
}  // namespace tresk::controls

class TRESK_API CDynContextMenu {
public:
    // Without items the menu reads keywords but shows no popup of its own.
    explicit CDynContextMenu(bool withItems = true);
    ~CDynContextMenu();
    CDynContextMenu(const CDynContextMenu&) = delete;
    CDynContextMenu& operator=(const CDynContextMenu&) = delete;

    // Building the description: items (with an image file, or a bitmap of
    // the bitmap module), raw text, separators and submenus.
    void AddMenuItem(LPCWSTR keyword, const CString& text, const CFilePath& imageFile, bool append);
    void AddMenuItem(LPCWSTR keyword, const CString& text, UINT bitmapId, int append, HINSTANCE module = nullptr);
    void AddRawString(LPCWSTR text, int append);
    void AddSeparator(int append);
    void BeginSubMenu(LPCWSTR head);
    void EndSubMenu(LPCWSTR tail);
    // Parses the built description (with "|CMD|" put before it); 0 for an empty one.
    int InitMenu(CWnd* owner, int customColors);

    // Empties the menu and builds it from a description; with `activate` the
    // menu becomes one the right-button hook knows. `owner` (else the
    // thread's main window) owns the popup.
    void init(LPCWSTR description, bool activate, CWnd* owner);
    void activateMe(int registerHook);
    void deActivateMe();

    // Shows the popup and gives the chosen item's command keyword; empty when
    // the popup was dismissed. A mode other than eMenuPosStored stores the
    // point (the cursor's when `point` is null) and the mode first.
    CString getCommandFromContextMenu(enMenuPos mode, POINT* point);
    // Makes this menu current and stores the placement; shows nothing.
    void showContextMenuNow(enMenuPos mode, POINT* point);
    // Check and enable flags of the first item with the keyword (top level,
    // then one submenu level down); negative values leave the state alone.
    void setMenuItemState(LPCWSTR keyword, int check, int enable);
    // Marks translated keyword `index` (from 0) as the default in the prompt
    // text, after taking the old mark away; false when there is none.
    bool setDefault(int index);

    // Keyword lookups; the texts stay valid until the next init.
    LPCWSTR getInternalKeyWordAt(int index);
    int getKeyWordIndex(LPCWSTR keyword);
    LPCWSTR getInternalKeyWordFor(LPCWSTR translated);
    LPCWSTR getTranslatedKeyWordFor(LPCWSTR internal);

    // The part of the last description before "|CMD|", and the translated
    // keywords and internal keywords, each followed by a blank, between them " _ ".
    const CString& GetPromptText() const { return m_prompt; }
    const CString& GetKeyWordListText() const { return m_keyWordList; }

private:
    void ClearItems();

    CString m_description;
    CString m_prompt;
    CString m_keyWordList;
    std::vector<CString> m_translatedKeyWords;
    std::vector<CString> m_internalKeyWords;
    HINSTANCE m_bitmapModule = nullptr;
    std::unique_ptr<tresk::controls::ContextMenuItems> m_items;
};

class TRESK_API CDynRightButtonHook {
public:
    // The title strip of the next popup; emptied by every init.
    static void setMenuTitle(const CString& title);
    static void removeMenuTitle();
    // The message hook of the activated menus; passes every message on.
    static LRESULT CALLBACK GetMsgProc(int code, WPARAM wParam, LPARAM lParam);
};
