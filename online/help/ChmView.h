// CCHMView: the hidden window of the help manager. It owns the registered
// compiled help modules, shows their topics in the help window and answers
// F1 on the thread that made it, wherever the focus or the mouse is: its
// keyboard hook (CThreadHooks) brings every key to it as message 1726 before
// any window sees it. Internal to the library.
#pragma once

#include <functional>
#include <list>
#include <memory>

#include <tresk/online/help/HelpModule.h>
#include <tresk/online/help/ThreadHooks.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/window/Wnd.h>

inline constexpr UINT kHelpKeyMessage = kThreadHookMessageBase + 2;    // WH_KEYBOARD
inline constexpr UINT kHelpMouseMessage = kThreadHookMessageBase + 7;  // WH_MOUSE

class TRESK_TESTABLE CCHMView : public CWnd {
public:
    CCHMView();
    // Frees the modules, removes the keyboard hook and calls the destroyed callback.
    ~CCHMView() override;

    // Takes the module over, at the end of the list.
    void AddModule(std::unique_ptr<CHelpModule> module);
    // Destroys every module.
    void RemoveModules();
    const std::list<std::unique_ptr<CHelpModule>>& Modules() const { return m_modules; }
    // The module whose alias file's name (without folder and extension)
    // equals `name` (compared with case); null when none does.
    CHelpModule* FindModule(const CString& name) const;

    // The address of the help id's topic in the first module that has it:
    // "mk:@MSITStore:<folder><topic>" for topics in compiled help files,
    // "file://<folder><topic>" for others; empty for id 0 or none.
    CString GetTopicUrl(UINT id) const;
    // Shows the help id's topic; false when there is none or it cannot be shown.
    bool ShowTopic(UINT id);

    // Called from the destructor.
    void SetDestroyedCallback(std::function<void()> callback) { m_destroyed = std::move(callback); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnHelpKey(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHelpMouse(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    struct ChildSearch {
        DWORD id = 0;
        int controlId = -1;
        POINT point{};
        RECT rect{};
        DWORD bestArea = 0xFFFFFFFF;
        bool found = false;
    };

    DWORD GetFocusHelpId();
    void SearchChildHelpId(CWnd* parent, ChildSearch& search);
    // The topic address of a window's context-help id; empty without one.
    CString AddressOfWindow(HWND window) const;
    bool Display(CString address);

    std::list<std::unique_ptr<CHelpModule>> m_modules;
    std::unique_ptr<CThreadHooks> m_hooks;
    CWnd* m_examined = nullptr;
    POINT m_point{};
    std::function<void()> m_destroyed;
    UINT m_helpIdMessage = 0;
};
