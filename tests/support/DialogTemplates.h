// Dialog templates that tests build in memory and register as the test
// program's dialog resources, so that dialogs are made as a host makes them.
#pragma once

#include <ostream>
#include <vector>

#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/DialogTemplate.h>
#include <tresk/platform/ui/window/PointSizeRect.h>
#include <tresk/platform/ui/window/WindowStyles.h>

// Rectangles in the tests' messages as their four edges.
inline void PrintTo(const CRect& rect, std::ostream* out) {
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

namespace tresk::testing {

// The atoms templates name the system's controls by.
using ui::kButtonAtom;
using ui::kComboBoxAtom;
using ui::kEditAtom;
using ui::kListBoxAtom;
using ui::kStaticAtom;

// A popup dialog of the given size in dialog units, in 8-point "MS Shell
// Dlg".
inline ui::DialogTemplate PopupTemplate(const wchar_t* title, short cx, short cy, DWORD extraStyle = 0) {
    return ui::ShellDialogTemplate(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | extraStyle, cx,
                                   cy, title);
}

// Registers templates as the calling module's dialog resources for the
// object's life.
class RegisteredTemplates {
public:
    RegisteredTemplates(std::initializer_list<std::pair<UINT, ui::DialogTemplate>> templates) {
        for (const auto& [id, dialog] : templates) m_units.push_back({id, ui::WriteDialogTemplate(dialog)});
        std::vector<DialogTemplateResource> table;
        for (const auto& [id, units] : m_units) table.push_back({id, units.data(), units.size()});
        resources::RegisterDialogTemplates(TRESK_THIS_MODULE(), table);
    }
    ~RegisteredTemplates() { resources::UnregisterModule(TRESK_THIS_MODULE()); }
    RegisteredTemplates(const RegisteredTemplates&) = delete;
    RegisteredTemplates& operator=(const RegisteredTemplates&) = delete;

private:
    std::vector<std::pair<UINT, std::vector<WORD>>> m_units;
};

}  // namespace tresk::testing
