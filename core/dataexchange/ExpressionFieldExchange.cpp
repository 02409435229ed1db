// DDX_NumfString, DDX_NumiString and their combo-box forms.
#include <tresk/core/dataexchange/ExpressionFieldExchange.h>

#include <tresk/core/dataexchange/ControlText.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowFunctions.h>

namespace {

// Decides three things in ExchangeField: which Prepare call is made, whether loading selects a
// list item first, and whether saving writes the text back.
enum class Control { Edit, ComboBox };

void ExchangeField(CDataExchange* pDX, int nIDC, CNumString& field, bool integer, Control kind) {
    const HWND control = kind == Control::Edit ? pDX->PrepareEditCtrl(nIDC) : pDX->PrepareCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        // The search value -1 starts at the top of the list. A match only has to begin with the
        // text, so "12" may select "125"; setting the text afterwards puts "12" in the box.
        if (kind == Control::ComboBox) {
            ::SendMessageW(control, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(field.GetString()));
        }
        ::SetWindowTextW(control, field);
        return;
    }
    // The field takes the text before it is checked, and nothing here restores the earlier text
    // when the check fails.
    field = tresk::dataexchange::ControlText(control);
    if (!(integer ? field.ValidateInt() : field.ValidateFloat())) pDX->Fail();
    // A combo box keeps the text as typed, even when validation rewrote the field.
    if (kind == Control::Edit) ::SetWindowTextW(control, field);
}

}  // namespace

void DDX_NumfString(CDataExchange* pDX, int nIDC, CNumString& field) {
    ExchangeField(pDX, nIDC, field, false, Control::Edit);
}

void DDX_NumiString(CDataExchange* pDX, int nIDC, CNumString& field) {
    ExchangeField(pDX, nIDC, field, true, Control::Edit);
}

void DDX_CBNumfString(CDataExchange* pDX, int nIDC, CNumString& field) {
    ExchangeField(pDX, nIDC, field, false, Control::ComboBox);
}

void DDX_CBNumiString(CDataExchange* pDX, int nIDC, CNumString& field) {
    ExchangeField(pDX, nIDC, field, true, Control::ComboBox);
}
