// CWaitMessage: the library's modeless "please wait" window with a text and
// a progress bar. While it shows, its owner is disabled; other threads move
// the bar by sending or posting it kSetPercentMessage.
#pragma once

#include <cstddef>
#include <memory>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/controls/ProgressCtrl.h>
#include <tresk/platform/ui/dialogs/Dialog.h>

class TRESK_API CWaitMessage : public CDialog {
public:
    enum { IDD = 2000 };
    // Sets the bar to the percentage in lParam.
    static constexpr UINT kSetPercentMessage = 2825;

    explicit CWaitMessage(CWnd* pParent = nullptr);
    // Gives the owner back when the window still exists.
    ~CWaitMessage() override;

    using CDialog::Create;
    // Made hidden from the library's template.
    BOOL Create(CWnd* pParent);
    // Create(nullptr) without a parent, not with a template name.
    BOOL Create(std::nullptr_t) { return Create(static_cast<CWnd*>(nullptr)); }
    // Disables the owner (`pParent` when given, which becomes the window's
    // owner, else the present one), centres the window on it and shows it.
    // An owner an earlier Show disabled gets its enabled state back.
    void Show(CWnd* pParent = nullptr);
    // Gives the owner its enabled state back, brings it to the front and
    // hides the window.
    void Hide();
    BOOL DestroyWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The setters do nothing before the window exists (SetText keeps the
    // text for it).
    void SetText(CString text);
    void SetRange(int lower, int upper);
    void SetPosition(int pos);
    // Moves the bar only when it is elsewhere.
    void SetProzent(int percent);

    CString m_strText;
    CProgressCtrl m_progress;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    // The window Show disabled and whether it was enabled before (-1: none
    // recorded).
    struct OwnerState {
        HWND owner = nullptr;
        int ownerWasEnabled = -1;
    };
    void GiveOwnerBack();

    std::unique_ptr<OwnerState> m_pOwnerState;
};
