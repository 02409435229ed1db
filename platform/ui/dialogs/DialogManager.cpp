// The dialog manager: making dialogs from templates, the dialog class's
// procedure, modal loops and the dialog keys.
#include <tresk/platform/ui/dialogs/DialogFunctions.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/platform/ui/window/Hooks.h>
#include <tresk/platform/ui/window/Input.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/QtText.h>
#include <tresk/platform/ui/window/WindowClass.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowRecord.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace tresk::ui {
namespace {

// What the dialog manager keeps for each dialog.
struct DialogState : WindowExtension {
    ~DialogState() override {
        // Only a font made from the template belongs to the dialog. It lives as long as this
        // state, because the controls are given the same handle.
        if (ownsFont) DeleteObject(font);
    }
    HFONT font = nullptr;
    bool ownsFont = false;
    // Pixel size of an average character of the dialog's font. Four horizontal dialog units make
    // one width and eight vertical units one height.
    SIZE baseUnits{0, 0};
    // 0 means that no default button is recorded.
    UINT defaultId = 0;
    // Set by EndDialog and polled by RunModalDialog, which then returns `result`.
    bool ended = false;
    INT_PTR result = 0;
};

// The state of a dialog; dialogs of the program's own classes get theirs when
// the dialog manager first needs it.
DialogState* StateOf(HWND dialog, bool create = true) {
    const WindowPointer record = FindWindowRecord(dialog);
    if (!record) return nullptr;
    if (!record->extension && create) record->extension = std::make_unique<DialogState>();
    // A window that already carries an extension of another type gives null, even when `create` is
    // set.
    return dynamic_cast<DialogState*>(record->extension.get());
}

int Scale(int value, int numerator, int denominator) {
    // The product is widened so that it cannot overflow an int. For example, 7 units at a width of
    // 6 over 4 give 42, then (42 + 2) / 4 = 11; -7 units give -11.
    const long long product = static_cast<long long>(value) * numerator;
    // Rounded to the nearest, halves away from zero, as MulDiv does.
    return static_cast<int>((product >= 0 ? product + denominator / 2 : product - denominator / 2) / denominator);
}

HFONT MakeTemplateFont(const DialogTemplate& dialog) {
    LOGFONTW font{};
    if (dialog.pointSize == 0x7FFF) {
        // The message-box font.
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    } else {
        // A negative height asks for the character height rather than the cell height. At 96
        // pixels per inch, 8 points are 10.67 pixels, so lfHeight becomes -11.
        font.lfHeight = -Scale(dialog.pointSize, 96, 72);
        font.lfWeight = dialog.weight ? dialog.weight : FW_NORMAL;
        font.lfItalic = dialog.italic ? 1 : 0;
        font.lfCharSet = dialog.charSet;
        // Copying stops one short of the array, and the zeroed structure supplies the terminator
        // that string::copy does not write.
        dialog.typeface.copy(font.lfFaceName, LF_FACESIZE - 1);
    }
    return CreateFontIndirectW(&font);
}

const wchar_t* ClassNameOf(const TemplateName& name, const wchar_t* fallback) {
    // A numeric class name travels as a pointer value, like an integer resource. A text name
    // points into the template, which must outlive its use.
    if (name.isNumber) return reinterpret_cast<const wchar_t*>(static_cast<UINT_PTR>(name.number));
    return name.text.empty() ? fallback : name.text.c_str();
}

RECT WorkArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The edges are computed from the size because QRect::right() and bottom() lie one pixel
    // inside the exclusive edges that RECT uses.
    return RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

// The window rectangle of a dialog from its template, in its parent's
// client coordinates (child dialogs) or on the screen.
RECT DialogRect(const DialogTemplate& dialog, SIZE units, HWND parent) {
    // With base units of 6 by 13, a position of 10,10 becomes x = 60 / 4 = 15 and y = 130 / 8 = 16
    // after rounding.
    RECT rect{Scale(dialog.x, units.cx, 4), Scale(dialog.y, units.cy, 8), 0, 0};
    rect.right = rect.left + Scale(dialog.cx, units.cx, 4);
    rect.bottom = rect.top + Scale(dialog.cy, units.cy, 8);
    // The template gives the size of the client area, so the frame, caption and menu bar are added
    // around it.
    AdjustWindowRectEx(&rect, dialog.style, !dialog.menu.text.empty() || dialog.menu.isNumber, dialog.exStyle);
    if (dialog.style & WS_CHILD) return rect;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const RECT work = WorkArea();
    if (dialog.style & (DS_CENTER | DS_CENTERMOUSE)) {
        rect.left = work.left + (work.right - work.left - width) / 2;
        rect.top = work.top + (work.bottom - work.top - height) / 2;
    } else if (parent && !(dialog.style & DS_ABSALIGN)) {
        // Without centring or DS_ABSALIGN, the template position is relative to the parent's
        // client area and has to be moved to screen coordinates.
        POINT origin{0, 0};
        ClientToScreen(parent, &origin);
        rect.left += origin.x;
        rect.top += origin.y;
    }
    // A top-level dialog stays on the screen.
    rect.left = std::max<LONG>(work.left, std::min<LONG>(rect.left, work.right - width));
    // The outer max makes the top edge win when the dialog is taller than the work area. With a
    // work area from 0 to 768 and a height of 900, min gives at most -132 and max brings it back
    // to 0, so the caption stays in view.
    rect.top = std::max<LONG>(work.top, std::min<LONG>(rect.top, work.bottom - height));
    return RECT{rect.left, rect.top, rect.left + width, rect.top + height};
}

// Makes the controls in template order. On false, the controls made so far are left for the
// caller, who destroys the whole dialog.
bool MakeControls(HWND dialog, const DialogTemplate& dialogTemplate, HINSTANCE instance, DialogState& state) {
    const SIZE units = state.baseUnits;
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        const int x = Scale(item.x, units.cx, 4);
        const int y = Scale(item.y, units.cy, 8);
        // A numeric title names a resource and is not text, so the control starts with an empty
        // title.
        const wchar_t* title = item.title.isNumber ? L"" : item.title.text.c_str();
        void* data = item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data());
        // WS_EX_NOPARENTNOTIFY keeps the dialog from getting WM_PARENTNOTIFY when its controls are
        // created and destroyed.
        const HWND control = CreateWindowExW(item.exStyle | WS_EX_NOPARENTNOTIFY, ClassNameOf(item.className, L""),
                                             title, item.style | WS_CHILD, x, y, Scale(item.cx, units.cx, 4),
                                             Scale(item.cy, units.cy, 8), dialog,
                                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance, data);
        if (!control) {
            if (dialogTemplate.style & DS_NOFAILCREATE) continue;
            return false;
        }
        if (state.font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
        // The first control that reports itself as a default push button sets the default id;
        // later ones do not replace it.
        if (!state.defaultId && (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
            state.defaultId = item.id;
        }
    }
    return true;
}

bool IsTabStop(HWND control) {
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    // These are the control's own style bits, not whether it can be seen on the screen. The search
    // for the first tab stop runs while the dialog is still hidden, when a test of real visibility
    // would reject every control.
    return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// WS_TABSTOP is not required here, since in a radio group usually just one button carries it while
// the arrows must reach them all.
bool IsGroupMember(HWND control) {
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

std::vector<HWND> ChildrenOf(HWND dialog) {
    const WindowPointer record = FindWindowRecord(dialog);
    // Callers get a copy, so they can go on iterating when a message they send adds or removes
    // children.
    return record ? record->children : std::vector<HWND>();
}

void FocusControl(HWND control) {
    SetFocus(control);
    // Edit controls get all their text selected, so that typing replaces it.
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
}

void SetDefaultButton(HWND dialog, DialogState& state, UINT id) {
    // The old default is demoted before the id changes, so two buttons do not show the default
    // frame at once. The style is touched only on real push buttons, but any id is recorded, even
    // one without a control.
    if (const HWND old = GetDlgItem(dialog, static_cast<int>(state.defaultId));
        old && (SendMessageW(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
        SendMessageW(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
    state.defaultId = id;
    if (const HWND next = GetDlgItem(dialog, static_cast<int>(id));
        next && (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)) {
        SendMessageW(next, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}

void PressDefault(HWND dialog, HWND focus) {
    // A focused push button takes Enter ahead of the default button. If it is disabled, the key is
    // swallowed and does not fall through to the default.
    if (focus && (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        if (IsWindowEnabled(focus)) {
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED), reinterpret_cast<LPARAM>(focus));
        }
        return;
    }
    // The id is asked for by message, so a dialog that answers DM_GETDEFID itself is respected.
    const LRESULT defaultId = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(defaultId) == DC_HASDEFID) {
        const HWND button = GetDlgItem(dialog, LOWORD(defaultId));
        // An id without a control still sends its command, with a null handle. A disabled default
        // button blocks it.
        if (!button || IsWindowEnabled(button)) {
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(LOWORD(defaultId), BN_CLICKED), reinterpret_cast<LPARAM>(button));
        }
        return;
    }
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

// The dialog keys: true when the key was the dialog's, not the control's.
bool HandleDialogKey(HWND dialog, const MSG& msg) {
    // Just key presses are interpreted. Key releases and characters return false, and
    // IsDialogMessageW dispatches them as usual.
    if (msg.message != WM_KEYDOWN) return false;
    const LRESULT code = SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    // The control sees the actual message in its WM_GETDLGCODE, so it can claim a single key such
    // as Enter and leave the rest to the dialog.
    if (code & DLGC_WANTMESSAGE) return false;
    const HWND focus = GetFocus();
    switch (msg.wParam) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB) return false;
        // A negative key state means that the key is down, so Shift+Tab walks backwards.
        const HWND next = GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0);
        if (next) FocusControl(next);
        return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (code & DLGC_WANTARROWS) return false;
        const HWND next = GetNextDlgGroupItem(dialog, focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
        // In a group with one usable member the search comes back to the focused control, which
        // must not be clicked again.
        if (next && next != focus) {
            FocusControl(next);
            // Arrow keys also select the radio button they reach; the click makes the dialog hear
            // about it as it would from the mouse.
            if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) SendMessageW(next, BM_CLICK, 0, 0);
        }
        return true;
    }
    case VK_ESCAPE:
    case VK_CANCEL:
        // The command is sent even when the dialog has no cancel button; the handle is then null.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return true;
    case VK_RETURN:
        PressDefault(dialog, focus);
        return true;
    default:
        return false;
    }
}

LRESULT DefaultDialogProcessing(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* state = StateOf(dialog);
    switch (message) {
    case DM_GETDEFID: {
        if (state && state->defaultId) return MAKELRESULT(state->defaultId, DC_HASDEFID);
        // With no id recorded, the children are asked in turn, which finds a default button that
        // MakeControls did not record.
        for (HWND child : ChildrenOf(dialog)) {
            if (SendMessageW(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
                return MAKELRESULT(GetDlgCtrlID(child), DC_HASDEFID);
            }
        }
        return 0;
    }
    case DM_SETDEFID:
        if (state) SetDefaultButton(dialog, *state, static_cast<UINT>(wParam));
        return TRUE;
    case WM_NEXTDLGCTL: {
        const HWND next = lParam ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
        // A handle passed in wParam may belong to another window, so focus goes only to the dialog
        // itself or to something inside it.
        if (next && (next == dialog || IsChild(dialog, next))) FocusControl(next);
        return 0;
    }
    case WM_SETFOCUS:
        // The dialog gives the focus on to its first control.
        if (const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE)) FocusControl(first);
        return 0;
    case WM_CLOSE:
        // Posted rather than sent, so WM_CLOSE returns before the cancel command runs and possibly
        // destroys the dialog.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state ? state->font : nullptr);
    default:
        return DefWindowProcW(dialog, message, wParam, lParam);
    }
}

// For these messages the dialog procedure's return value is itself the result. For others it only
// says "handled", and the result is read from DWLP_MSGRESULT.
bool ReturnsDirectly(UINT message) {
    return message == WM_INITDIALOG || message == WM_COMPAREITEM || message == WM_VKEYTOITEM ||
           message == WM_CHARTOITEM || message == WM_QUERYDRAGICON ||
           (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

QWidget* MakeDialogWidget(WindowRecord& record, QWidget* parent) {
    record.extension = std::make_unique<DialogState>();
    return new QWidget(parent);
}

}  // namespace

WindowClass DialogClass() {
    WindowClass dialogClass;
    dialogClass.name = L"#32770";
    dialogClass.style = CS_DBLCLKS | CS_SAVEBITS;
    dialogClass.procedure = DefDlgProcW;
    // Reserves the window bytes behind DWLP_DLGPROC and DWLP_MSGRESULT, which DefDlgProcW depends
    // on.
    dialogClass.windowExtra = DLGWINDOWEXTRA;
    dialogClass.createWidget = MakeDialogWidget;
    return dialogClass;
}

// Asks without creating, since otherwise the question itself would give an ordinary window dialog
// state.
bool IsDialogWindow(HWND hWnd) { return StateOf(hWnd, false) != nullptr; }

HWND CreateDialogFromTemplate(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND parent,
                              DLGPROC procedure, LPARAM initParam) {
    if (parent && !IsWindow(parent)) return nullptr;
    // The font comes before the window because the base units, and through them the window's size,
    // are measured from it.
    HFONT font = (dialogTemplate.style & DS_SETFONT) ? MakeTemplateFont(dialogTemplate) : nullptr;
    const SIZE units = AverageCharSize(QtFontOf(font));
    const RECT rect = DialogRect(dialogTemplate, units, parent);
    // A child dialog needs the given parent itself, whereas a top-level dialog is owned by that
    // parent's top-level window.
    const HWND owner = (dialogTemplate.style & WS_CHILD) ? parent : (parent ? GetAncestor(parent, GA_ROOT) : nullptr);
    // WS_VISIBLE is held back until the controls exist and WM_INITDIALOG has run, so the dialog
    // does not appear half built.
    const HWND dialog = CreateWindowExW(dialogTemplate.exStyle, ClassNameOf(dialogTemplate.className, L"#32770"),
                                        dialogTemplate.title.c_str(), dialogTemplate.style & ~WS_VISIBLE, rect.left,
                                        rect.top, rect.right - rect.left, rect.bottom - rect.top, owner, nullptr,
                                        instance, nullptr);
    DialogState* state = dialog ? StateOf(dialog) : nullptr;
    // No state has taken the font over yet, so it must be deleted here by hand. After the
    // assignments below, destroying the dialog is enough.
    if (!state) {
        if (dialog) DestroyWindow(dialog);
        if (font) DeleteObject(font);
        return nullptr;
    }
    state->font = font;
    state->ownsFont = font != nullptr;
    state->baseUnits = units;
    // The procedure is installed after the window exists, so it does not see the messages sent
    // during CreateWindowExW.
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
    if (font) SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (!MakeControls(dialog, dialogTemplate, instance, *state)) {
        DestroyWindow(dialog);
        return nullptr;
    }
    const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    // A nonzero answer accepts the default focus. The handler may have destroyed the proposed
    // control, hence the second test, which also covers a dialog without tab stops.
    if (SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam) && IsWindow(first)) {
        FocusControl(first);
    }
    // The WM_INITDIALOG handler may have destroyed the dialog, and a dead handle must not reach
    // the caller.
    if (!IsWindow(dialog)) return nullptr;
    if (dialogTemplate.style & WS_VISIBLE) ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

bool FindDialogResource(UINT id, DialogTemplate& dialogTemplate, HINSTANCE& module) {
    // `module` is overwritten even when the search fails, while `dialogTemplate` changes only on
    // success.
    module = tresk::resources::FindDialogTemplateModule(id);
    if (!module) return false;
    auto read = ReadDialogTemplate(tresk::resources::FindDialogTemplate(module, id));
    if (!read) return false;
    dialogTemplate = std::move(*read);
    return true;
}

}  // namespace tresk::ui

using namespace tresk::ui;

HWND CreateDialogIndirectParamW(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND parent,
                                DLGPROC procedure, LPARAM initParam) {
    const auto read = ReadDialogTemplate(dialogTemplate);
    return read ? CreateDialogFromTemplate(*read, instance, parent, procedure, initParam) : nullptr;
}

HWND CreateDialogParamW(HINSTANCE instance, const wchar_t* templateName, HWND parent, DLGPROC procedure,
                        LPARAM initParam) {
    // Templates are found by number, so a textual name fails here.
    if (!IS_INTRESOURCE(templateName)) return nullptr;
    const auto id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(templateName));
    const auto read = ReadDialogTemplate(tresk::resources::FindDialogTemplate(instance, id));
    return read ? CreateDialogFromTemplate(*read, instance, parent, procedure, initParam) : nullptr;
}

namespace tresk::ui {

INT_PTR RunModalDialog(HWND dialog, HWND owner) {
    const bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner) EnableWindow(owner, FALSE);
    ShowWindow(dialog, SW_SHOWNORMAL);
    INT_PTR result = -1;
    for (;;) {
        // The state is looked up again on each turn because a dispatched message may have
        // destroyed the dialog, and a kept pointer would dangle. In that case the result stays -1.
        DialogState* state = StateOf(dialog, false);
        if (!state) break;
        // Tested before any message is taken, so an EndDialog call made during WM_INITDIALOG ends
        // the loop at once.
        if (state->ended) {
            result = state->result;
            break;
        }
        MSG msg;
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            WaitForWork();
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The quit message is put back so that the outer message loop also sees it and ends.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // The message filter gets the first look, then the dialog keys. Messages for other windows
        // of the thread are dispatched here, so those windows keep working.
        if (!CallMsgFilterW(&msg, MSGF_DIALOGBOX) && !IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // Enabled before the dialog is destroyed, so that activation can return to the owner.
    if (disableOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return result;
}

}  // namespace tresk::ui

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND parent,
                                DLGPROC procedure, LPARAM initParam) {
    // The top-level window is resolved first, so the window that gets disabled is the same one the
    // dialog is made for.
    const HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
    const HWND dialog = CreateDialogIndirectParamW(instance, dialogTemplate, owner, procedure, initParam);
    return dialog ? RunModalDialog(dialog, owner) : -1;
}

INT_PTR DialogBoxParamW(HINSTANCE instance, const wchar_t* templateName, HWND parent, DLGPROC procedure,
                        LPARAM initParam) {
    const HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
    const HWND dialog = CreateDialogParamW(instance, templateName, owner, procedure, initParam);
    return dialog ? RunModalDialog(dialog, owner) : -1;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogState* state = StateOf(dialog, false);
    // Only marks the dialog as ended; RunModalDialog destroys it. Windows without dialog state
    // give FALSE.
    if (!state) return FALSE;
    state->ended = true;
    state->result = result;
    // Wakes the modal loop, which ends the dialog.
    PostMessageW(dialog, WM_NULL, 0, 0);
    return TRUE;
}

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC));
    if (procedure) {
        // Cleared so that the result of an earlier message is not returned for this one. A message
        // sent to the same dialog from inside the procedure clears it too, so a handler should set
        // its result last.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
        const INT_PTR handled = procedure(dialog, message, wParam, lParam);
        if (handled) return ReturnsDirectly(message) ? handled : GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
    }
    // The procedure may have destroyed the dialog, which leaves nothing for the default processing
    // to work on.
    if (!IsWindow(dialog)) return 0;
    return DefaultDialogProcessing(dialog, message, wParam, lParam);
}

BOOL IsDialogMessageW(HWND dialog, MSG* msg) {
    if (!msg || !IsWindow(dialog) || !msg->hwnd) return FALSE;
    // FALSE leaves the message to the caller. After TRUE the caller must not dispatch it, because
    // it was either consumed as a dialog key or dispatched below.
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    if (HandleDialogKey(dialog, *msg)) return TRUE;
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> order = ChildrenOf(dialog);
    if (order.empty()) return nullptr;
    if (previous) std::reverse(order.begin(), order.end());
    const auto start = std::find(order.begin(), order.end(), control);
    // An unknown or null control counts as the last one, so the first step lands on index 0. With
    // four children, from is 3 and (3 + 1) % 4 = 0.
    const std::size_t from = start == order.end() ? order.size() - 1 : static_cast<std::size_t>(start - order.begin());
    for (std::size_t step = 1; step <= order.size(); ++step) {
        const HWND candidate = order[(from + step) % order.size()];
        if (IsTabStop(candidate)) return candidate;
    }
    // With no tab stop at all, the starting control is returned, which may be null.
    return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    const std::vector<HWND> order = ChildrenOf(dialog);
    const auto self = std::find(order.begin(), order.end(), control);
    if (self == order.end()) return nullptr;
    // The group runs from the control with WS_GROUP at or before `control`
    // to the one before the next control with WS_GROUP.
    auto first = self;
    while (first != order.begin() && !(GetWindowLongW(*first, GWL_STYLE) & WS_GROUP)) --first;
    // Starts after the control itself, whose own WS_GROUP opens the group and must not end it.
    auto last = self + 1;
    while (last != order.end() && !(GetWindowLongW(*last, GWL_STYLE) & WS_GROUP)) ++last;
    // For children A, B, C, D with WS_GROUP on A and D, starting at C gives the group A, B, C. The
    // next member after C is (2 + 1) % 3 = 0, which wraps to A.
    std::vector<HWND> group(first, last);
    if (previous) std::reverse(group.begin(), group.end());
    const std::size_t from = static_cast<std::size_t>(std::find(group.begin(), group.end(), control) - group.begin());
    for (std::size_t step = 1; step <= group.size(); ++step) {
        const HWND candidate = group[(from + step) % group.size()];
        if (IsGroupMember(candidate)) return candidate;
    }
    return control;
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
    const DialogState* state = StateOf(dialog, false);
    if (!state || !rect) return FALSE;
    // The rectangle is converted in place. With base units of 6 by 13, a rectangle 0,0,4,8 becomes
    // 0,0,6,13, which is how a caller can learn the base units.
    rect->left = Scale(rect->left, state->baseUnits.cx, 4);
    rect->right = Scale(rect->right, state->baseUnits.cx, 4);
    rect->top = Scale(rect->top, state->baseUnits.cy, 8);
    rect->bottom = Scale(rect->bottom, state->baseUnits.cy, 8);
    return TRUE;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(GetDlgItem(dialog, id), message, wParam, lParam);
}

BOOL SetDlgItemTextW(HWND dialog, int id, const wchar_t* text) { return SetWindowTextW(GetDlgItem(dialog, id), text); }

UINT GetDlgItemTextW(HWND dialog, int id, wchar_t* buffer, int maxCount) {
    return static_cast<UINT>(GetWindowTextW(GetDlgItem(dialog, id), buffer, maxCount));
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    const HWND button = GetDlgItem(dialog, id);
    if (!button) return FALSE;
    SendMessageW(button, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    if (!IsWindow(dialog) || firstId > lastId) return FALSE;
    for (HWND child : ChildrenOf(dialog)) {
        const int id = GetDlgCtrlID(child);
        // Membership goes by id, not by position or WS_GROUP, so the children may be in any order.
        // A `checkId` outside the range leaves every button in it unchecked.
        if (id >= firstId && id <= lastId) SendMessageW(child, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}
