// Message boxes: where they go, and the dialog that shows them.
#include <tresk/platform/ui/dialogs/MessageBox.h>

#include <QCoreApplication>

#include <atomic>
#include <cstdlib>
#include <vector>

#include <tresk/platform/system/Module.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/DialogFunctions.h>
#include <tresk/platform/ui/dialogs/FrameworkStrings.h>
#include <tresk/platform/ui/gdi/Gdi.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/controls/Static.h>
#include <tresk/platform/ui/window/UiApplication.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowStyles.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace tresk::ui {
namespace {

// Routes each message box to a modal dialog or to the message sink, and builds the dialog by hand
// from window calls. The AfxMessageBox overloads and CWnd::MessageBox end in MessageBoxW, which
// rejects unknown button types, asks ShowsDialog for the route and then runs ShowDialog or the
// sink. ShowDialog lays out the controls and runs the modal loop; MessageBoxProcedure ends it with
// the id of the pressed button. g_target is the shared state behind the route, atomic because
// boxes may come from several threads.
std::atomic<MessageBoxTarget> g_target{MessageBoxTarget::Automatic};

struct ButtonSpec {
    int id;
    const wchar_t* text;
};

// The order is both the left-to-right layout and the index that the default-button bits count in.
// An unknown type gives an empty list, which the callers turn into a result of 0.
std::vector<ButtonSpec> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OK: return {{IDOK, L"OK"}};
    case MB_OKCANCEL: return {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, L"&Abort"}, {IDRETRY, L"&Retry"}, {IDIGNORE, L"&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, L"&Yes"}, {IDNO, L"&No"}, {IDCANCEL, L"Cancel"}};
    case MB_YESNO: return {{IDYES, L"&Yes"}, {IDNO, L"&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, L"&Retry"}, {IDCANCEL, L"Cancel"}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, L"Cancel"}, {IDTRYAGAIN, L"&Try Again"}, {IDCONTINUE, L"&Continue"}};
    default: return {};
    }
}

const wchar_t* IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
    }
}

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

bool ShowsDialog() {
    switch (g_target.load()) {
    case MessageBoxTarget::Sink: return false;
    case MessageBoxTarget::Dialog: return EnsureApplication();
    case MessageBoxTarget::Automatic: break;
    }
    // The interface thread can show a dialog at once. Another thread gets one only while no Qt
    // application exists, and the display is checked first so that EnsureApplication is not tried
    // without one.
    if (IsInterfaceThread()) return true;
    return !QCoreApplication::instance() && HasDisplay() && EnsureApplication();
}

// The buttons of the box being shown, for its dialog procedure.
struct BoxState {
    std::vector<ButtonSpec> buttons;
};

bool HasButton(const BoxState& state, int id) {
    for (const ButtonSpec& button : state.buttons) {
        if (button.id == id) return true;
    }
    return false;
}

// Ends the box only for an id that is among its buttons. IDCANCEL in a Yes/No box matches nothing,
// so the command is swallowed and the box stays open until a button is chosen.
INT_PTR MessageBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND) return FALSE;
    const auto* state = reinterpret_cast<const BoxState*>(GetWindowLongPtrW(box, DWLP_USER));
    if (!state) return FALSE;
    const int id = LOWORD(wParam);
    if (HasButton(*state, id)) {
        EndDialog(box, id);
    } else if (id == IDCANCEL && state->buttons.size() == 1 && state->buttons.front().id == IDOK) {
        // Escape and the close button end a box with only an OK button.
        EndDialog(box, IDOK);
    }
    return TRUE;
}

constexpr int kMargin = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 8;

int ShowDialog(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
    BoxState state{ButtonsOf(type)};
    if (state.buttons.empty()) return 0;
    // A child window given as owner is replaced by its top-level window, which is also what
    // RunModalDialog receives.
    owner = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    const auto font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const wchar_t* icon = IconOf(type);
    const int iconSize = icon ? GetSystemMetrics(SM_CXICON) : 0;

    // The text wraps at half the screen width. DT_CALCRECT draws nothing but writes the needed
    // size into textRect, whose right and bottom then serve as width and height. The font must be
    // selected before this, or the measure would not fit the controls.
    RECT textRect{0, 0, GetSystemMetrics(SM_CXSCREEN) / 2, 0};
    const HDC dc = GetDC(nullptr);
    SelectObject(dc, font);
    DrawTextW(dc, text ? text : L"", -1, &textRect, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    ReleaseDC(nullptr, dc);

    // Each button brings a gap except the last: three buttons take 3 * (75 + 8) - 8 = 241 pixels,
    // so such a box is at least 265 wide inside with its two margins.
    const int buttonsWidth = static_cast<int>(state.buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
    const int textLeft = kMargin + (icon ? iconSize + kMargin : 0);
    const int clientWidth = std::max<int>(textLeft + textRect.right + kMargin, buttonsWidth + 2 * kMargin);
    const int bodyHeight = std::max<int>(textRect.bottom, iconSize);
    const int clientHeight = kMargin + bodyHeight + kMargin + kButtonHeight + kMargin;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // The layout is computed for the client area; this adds the caption and frame for
    // CreateWindowExW, which takes outer sizes.
    RECT window{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&window, style, FALSE, WS_EX_DLGMODALFRAME);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const HWND box = CreateWindowExW(WS_EX_DLGMODALFRAME, WC_DIALOG, caption ? caption : L"Error", style,
                                     (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                     (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, owner, nullptr,
                                     nullptr, nullptr);
    if (!box) return 0;
    // The box holds a plain pointer to this function's local state, so the box must not outlive
    // the modal run below. The pointer is stored before the procedure that reads it.
    SetWindowLongPtrW(box, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
    SetWindowLongPtrW(box, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(&MessageBoxProcedure));
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const auto add = [&](const wchar_t* className, const wchar_t* title, DWORD controlStyle, int x, int y, int w, int h,
                         int id) {
        // For a child window the menu argument carries the control id, which comes back in the low
        // word of WM_COMMAND.
        const HWND control = CreateWindowExW(WS_EX_NOPARENTNOTIFY, className, title, WS_CHILD | WS_VISIBLE | controlStyle,
                                             x, y, w, h, box, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                             nullptr, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return control;
    };
    if (icon) {
        const HWND picture = add(WC_STATIC, L"", SS_ICON, kMargin, kMargin, iconSize, iconSize, IDC_STATIC);
        SendMessageW(picture, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, icon)), 0);
    }
    // The text is centred vertically against the icon: a 16 pixel line beside a 32 pixel icon
    // starts at 12 + (32 - 16) / 2 = 20.
    add(WC_STATIC, text ? text : L"", SS_LEFT | SS_NOPREFIX, textLeft, kMargin + (bodyHeight - textRect.bottom) / 2,
        textRect.right, textRect.bottom, IDC_STATIC);
    // The default-button bits hold an index from 0 in the second byte: 0x100 means the second
    // button. An index past the end falls back to the last button, so 0x300 on a two-button box
    // gives 1.
    const std::size_t defaultIndex = std::min<std::size_t>((type & MB_DEFMASK) >> 8, state.buttons.size() - 1);
    int x = (clientWidth - buttonsWidth) / 2;
    HWND defaultButton = nullptr;
    for (std::size_t i = 0; i < state.buttons.size(); ++i) {
        // Only the first button starts a group, so the buttons form one group for keyboard
        // navigation.
        const DWORD buttonStyle = WS_TABSTOP | (i == 0 ? WS_GROUP : 0) | (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        const HWND button = add(WC_BUTTON, state.buttons[i].text, buttonStyle, x, clientHeight - kMargin - kButtonHeight,
                                kButtonWidth, kButtonHeight, state.buttons[i].id);
        if (i == defaultIndex) defaultButton = button;
        x += kButtonWidth + kButtonGap;
    }
    SendMessageW(box, DM_SETDEFID, static_cast<WPARAM>(state.buttons[defaultIndex].id), 0);
    ShowWindow(box, SW_SHOWNORMAL);
    SetFocus(defaultButton);
    return static_cast<int>(RunModalDialog(box, owner));
}

// The library's own message boxes are shown as the host's are, from the
// moment the library is loaded.
struct PresenterInstaller {
    PresenterInstaller() {
        // Going through AfxMessageBox gives these messages the program's name as caption and the
        // main window as owner.
        tresk::messages::SetPresenter([](const CString& text, UINT type) { return AfxMessageBox(text, type); });
    }
} g_presenterInstaller;

}  // namespace

MessageBoxTarget SetMessageBoxTarget(MessageBoxTarget target) { return g_target.exchange(target); }

}  // namespace tresk::ui

int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
    // Checked before the route is chosen, so an unknown type returns 0 either way and never
    // reaches the sink.
    if (tresk::ui::ButtonsOf(type).empty()) return 0;
    if (!tresk::ui::ShowsDialog()) {
        return tresk::messages::Show(CString(text), CString(caption ? caption : L"Error"), type);
    }
    return tresk::ui::ShowDialog(owner, text, caption, type);
}

int AfxMessageBox(const wchar_t* text, UINT type, UINT) {
    CWnd* mainWindow = AfxGetMainWnd();
    // Kept in a local so that the text outlives the call it is passed to.
    const CString caption = tresk::modules::ProgramName();
    return MessageBoxW(mainWindow ? mainWindow->m_hWnd : nullptr, text, caption, type);
}

int AfxMessageBox(UINT idPrompt, UINT type, UINT helpId) {
    CString text;
    // A string the program defines under this id takes precedence over the library's own prompt.
    // If neither exists, the box is still shown with an empty text.
    if (!AfxLoadString(idPrompt, text)) text = tresk::ui::FrameworkString(idPrompt);
    return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? idPrompt : helpId);
}

int CWnd::MessageBox(const wchar_t* lpszText, const wchar_t* lpszCaption, UINT nType) {
    // The temporary program name lives until the call returns, so its pointer stays valid. A null
    // caption passed to MessageBoxW directly would read "Error" instead.
    return MessageBoxW(m_hWnd, lpszText, lpszCaption ? lpszCaption : tresk::modules::ProgramName().GetString(), nType);
}
