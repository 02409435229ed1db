// A real dialog for the data exchange tests, made from a template in memory:
// a check box, edits for numbers and expression fields and two editable
// combo boxes, each with a label, and OK and Cancel. Its DoDataExchange runs
// what the test gives it. The tests' fixture holds one and records the
// message boxes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/dialogs/MessageBox.h>

#include <tresk/platform/ui/controls/Button.h>
#include <tresk/platform/ui/controls/ComboBox.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/controls/Edit.h>
#include <tresk/platform/ui/dialogs/DataExchange.h>
#include <tresk/platform/ui/dialogs/Dialog.h>
#include <tresk/platform/ui/dialogs/DialogTemplate.h>

#include "support/DialogTemplates.h"
#include "support/ExchangeFixture.h"

namespace tresk::testing {

// The ids double as array positions: EditOf subtracts kDouble and ComboOf subtracts kDiameter, so
// kFlow is edit 103 - 101 = 2. The edits from kDouble to kCount must stay consecutive, and so must
// the two combo boxes.
constexpr int kCheck = 100;
constexpr int kDouble = 101;
constexpr int kFloat = 102;
constexpr int kFlow = 103;
constexpr int kFlowFloat = 104;
constexpr int kLength = 105;
constexpr int kCount = 106;
constexpr int kDiameter = 107;
constexpr int kPipes = 108;

// The constructor builds the template, creates the window from it and attaches the member controls
// to the window's items. After that a test puts a callable into exchange, and DoDataExchange
// passes the framework's CDataExchange on to it, so one dialog serves any set of DDX calls.
class ExchangeDialog : public CDialog {
public:
    ExchangeDialog() {
        const std::vector<WORD> units = ui::WriteDialogTemplate(Template());
        const BOOL created = CreateIndirect(reinterpret_cast<const DLGTEMPLATE*>(units.data()));
        // Without a window there are no items to attach the controls to; the constructor then ends
        // without reporting anything.
        if (!created) return;
        checkBox.SubclassDlgItem(kCheck, this);
        for (int id = kDouble; id <= kCount; ++id) m_edits[id - kDouble].SubclassDlgItem(id, this);
        for (int id : {kDiameter, kPipes}) {
            CComboBox& box = ComboOf(id);
            box.SubclassDlgItem(id, this);
            // The combo style has no CBS_SORT, so the items keep this order. Tests rely on it:
            // "20" has index 1 and "25,5" index 2.
            for (const wchar_t* item : {L"10", L"20", L"25,5", L"32"}) box.AddString(item);
        }
    }
    void DoDataExchange(CDataExchange* pDX) override {
        // Calling an empty std::function throws, so an exchange before a test has set one does
        // nothing.
        if (exchange) exchange(pDX);
    }
    CString Text(int id) const {
        CString text;
        GetDlgItemText(id, text);
        return text;
    }
    // There is no range check: only kDouble to kCount are valid, and kCheck would give index -1.
    CEdit& EditOf(int id) { return m_edits[id - kDouble]; }
    CComboBox& ComboOf(int id) { return m_boxes[id - kDiameter]; }

    std::function<void(CDataExchange*)> exchange;
    CButton checkBox;

private:
    // 106 - 101 + 1 = 6 edits, kDouble and kCount included.
    CEdit m_edits[kCount - kDouble + 1];
    CComboBox m_boxes[2];

    // The default x and width form the right-hand column beside the labels, so a row gives little
    // more than its y.
    static ui::DialogItemTemplate Item(WORD atom, const wchar_t* title, DWORD id, DWORD style, short y, short x = 90,
                                       short cx = 100, short cy = 12) {
        return ui::ControlItem(atom, title, id, style, x, y, cx, cy);
    }
    static ui::DialogItemTemplate Label(const wchar_t* text, short y) {
        // Labels share the id -1 because nothing looks them up. They sit 2 units below the row's
        // top to line up with the text inside the bordered edit.
        return Item(0x82, text, static_cast<DWORD>(-1), SS_LEFT, static_cast<short>(y + 2), 8, 80, 10);
    }
    static ui::DialogItemTemplate Edit(DWORD id, short y) {
        return Item(0x81, L"", id, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, y);
    }
    static ui::DialogItemTemplate Combo(DWORD id, short y) {
        // The height of 60 includes the dropped-down list; the closed box is only as high as its
        // edit line.
        return Item(0x85, L"", id, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, y, 90, 100, 60);
    }
    static ui::DialogTemplate Template() {
        ui::DialogTemplate dialog;
        dialog.extended = true;
        dialog.style = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        dialog.cx = 200;
        dialog.cy = 160;
        dialog.title = L"Rohrleitung";
        dialog.pointSize = 8;
        dialog.typeface = L"MS Shell Dlg";
        // The order of the items is also the tab order, and each label comes directly before its
        // control. Rows are 14 units apart.
        dialog.items = {
            Item(0x80, L"Gedämmt", kCheck, WS_TABSTOP | BS_AUTO3STATE, 6),
            Label(L"Länge [m]:", 20),        Edit(kDouble, 20),
            Label(L"Breite [m]:", 34),       Edit(kFloat, 34),
            Label(L"Volumenstrom:", 48),     Edit(kFlow, 48),
            Label(L"Druckverlust:", 62),     Edit(kFlowFloat, 62),
            Label(L"Rohrlänge (Formel):", 76), Edit(kLength, 76),
            Label(L"Anzahl (Formel):", 90),  Edit(kCount, 90),
            Label(L"Durchmesser:", 104),     Combo(kDiameter, 104),
            Label(L"Rohre:", 118),           Combo(kPipes, 118),
            Item(0x80, L"OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 140, 84, 50, 14),
            Item(0x80, L"Abbrechen", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 140, 140, 50, 14),
        };
        return dialog;
    }
};

class ExchangeTest : public ExchangeFixture<ExchangeTest> {
protected:
    // The base template is given this class as its argument and needs the friendship to reach the
    // protected members here.
    friend class ExchangeFixture<ExchangeTest>;
    ExchangeDialog dialog;
};

}  // namespace tresk::testing
