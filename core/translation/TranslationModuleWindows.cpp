// Translating windows, menus and toolbars in place through a translation
// module.
#include <tresk/core/translation/TranslationModule.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include <tresk/core/translation/TranslationManager.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/menus/MFCToolBar.h>
#include <tresk/platform/ui/menus/Menu.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace {

// Replaces the texts of existing windows, menus and toolbar buttons with their translations,
// writing each result back into the object it came from. Windows and buttons ask the module's
// TranslateText, while menu items go through the translation manager's GetDataText with the module
// as argument. Window and menu texts are written only when they differ; a button's text member is
// assigned each time. Menus and toolbar buttons are walked recursively, a window's children one
// level deep.
constexpr UINT kMenuTextBuffer = 1024;
constexpr INT_PTR kMostTranslatedCommands = 100;
// A menu that holds itself, through its submenus, ends here.
constexpr int kDeepestMenu = 64;

// Asks for each item twice: first without a buffer, which yields the text length and the submenu
// handle, then with one that receives the text. The TRUE arguments address items by position, so
// no command id is needed.
void TranslateMenuAt(CTranslationModule& module, CMenu* menu, int depth) {
    if (!menu || depth > kDeepestMenu) return;
    const int count = ::GetMenuItemCount(menu->m_hMenu);
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING | MIIM_SUBMENU;
        if (!menu->GetMenuItemInfo(static_cast<UINT>(position), &info, TRUE)) continue;
        if (info.cch >= 2) {
            // Texts that do not fit the usual buffer are fetched whole into a
            // larger one, never written past it.
            std::vector<wchar_t> buffer(std::max<UINT>(kMenuTextBuffer, info.cch + 1));
            info.dwTypeData = buffer.data();
            // On input cch is the capacity with the terminating null: 1024 for an ordinary text,
            // 1501 for one of 1500 characters.
            info.cch = static_cast<UINT>(buffer.size());
            if (menu->GetMenuItemInfo(static_cast<UINT>(position), &info, TRUE)) {
                const CString text(buffer.data());
                const CString translated = CTranslationManager::GetInstance().GetDataText(text, &module);
                if (translated != text) {
                    MENUITEMINFOW change{};
                    change.cbSize = sizeof change;
                    // With only the string in the mask, the item's id, state and submenu stay as
                    // they are.
                    change.fMask = MIIM_STRING;
                    change.dwTypeData = const_cast<wchar_t*>(translated.GetString());
                    change.cch = static_cast<UINT>(translated.GetLength());
                    menu->SetMenuItemInfo(static_cast<UINT>(position), &change, TRUE);
                }
            }
        }
        // Stands outside the length test, so a submenu is walked even when its own item has a text
        // too short to translate.
        if (info.hSubMenu) TranslateMenuAt(module, CMenu::FromHandle(info.hSubMenu), depth + 1);
    }
}

// A password is never looked up, so that it stays out of the caches.
bool IsPasswordEdit(HWND window) {
    // Seven characters and a null suffice: a longer class name is cut to seven and so cannot equal
    // "Edit".
    wchar_t className[8] = {};
    ::GetClassNameW(window, className, 8);
    return std::wstring_view(className) == L"Edit" && (::GetWindowLongW(window, GWL_STYLE) & ES_PASSWORD);
}

}  // namespace

void CTranslationModule::TranslateWindowPart(CWnd* window) {
    // The password test comes before the text is read.
    if (!window || IsPasswordEdit(window->m_hWnd)) return;
    CString text;
    window->GetWindowText(text);
    if (text.IsEmpty()) return;
    const CString translated = TranslateText(text.GetString());
    // An unchanged text is not set again: the control sends no needless
    // change notifications.
    if (translated != text) window->SetWindowText(translated);
}

void CTranslationModule::TranslateWindow(CWnd* window) {
    if (!window) return;
    TranslateWindowPart(window);
    // Follows the siblings in Z order from the topmost child; controls inside a child need a call
    // of their own.
    for (CWnd* child = window->GetTopWindow(); child; child = child->GetWindow(GW_HWNDNEXT)) {
        TranslateWindowPart(child);
    }
}

void CTranslationModule::TranslateMenu(CMenu* menu) { TranslateMenuAt(*this, menu, 0); }

void CTranslationModule::TranslateToolBar(CMFCToolBar* toolBar) {
    if (!toolBar) return;
    const CObList& buttons = toolBar->GetAllButtons();
    // GetNext moves the position on, so the loop has no step of its own.
    for (POSITION position = buttons.GetHeadPosition(); position;) {
        if (auto* button = dynamic_cast<CMFCToolBarButton*>(buttons.GetNext(position))) {
            TranslateToolBarButton(button);
        }
    }
}

void CTranslationModule::TranslateToolBarButton(CMFCToolBarButton* button) {
    if (!button) return;
    button->m_strText = TranslateText(button->m_strText.GetString());
    const auto* menuButton = dynamic_cast<CMFCToolBarMenuButton*>(button);
    // The button's own text is already translated here. With 100 commands they follow too, with
    // 101 none does; a nested menu button is measured by its own count.
    if (!menuButton || menuButton->GetCommands().GetCount() > kMostTranslatedCommands) return;
    const CObList& commands = menuButton->GetCommands();
    for (POSITION position = commands.GetHeadPosition(); position;) {
        if (auto* command = dynamic_cast<CMFCToolBarButton*>(commands.GetNext(position))) {
            TranslateToolBarButton(command);
        }
    }
}
