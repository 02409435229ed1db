// The message-map macros: BEGIN_MESSAGE_MAP, the entries for window messages,
// commands and notifications (single ids and ranges), and END_MESSAGE_MAP.
// Each entry holds a small function, made from the handler's member pointer,
// that unpacks the message parameters and calls the handler.
#pragma once

#include <tresk/platform/ui/window/CmdTarget.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/menus/Menu.h>
#include <tresk/platform/ui/window/PointSizeRect.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace tresk::ui::msgmap {

// Yields the class a member function pointer belongs to. The general template is declared but not
// defined, so a handler that is a free function or a const member function fails to compile.
template <typename Method>
struct MemberClass;
template <typename C, typename R, typename... A>
struct MemberClass<R (C::*)(A...)> {
    using type = C;
};

// Casts to the class that declares the handler, which may be a base of the class whose map names
// it, because &Derived::Method has the base's type when Method is inherited. The static_cast
// checks nothing at run time, so an entry must run only on an object of that class.
template <auto Method>
auto* Target(CCmdTarget* target) {
    return static_cast<typename MemberClass<decltype(Method)>::type*>(target);
}

// The cast is unchecked: `extra` points to an AFX_NOTIFY only for notifications, so only the
// adapters of WM_NOTIFY entries may call this.
inline AFX_NOTIFY* Notification(MessageCall& call) { return static_cast<AFX_NOTIFY*>(call.extra); }
inline CPoint PointOf(LPARAM lParam) { return CPoint(lParam); }

// The handler returns nothing, so the command counts as handled whenever it is called.
template <auto Method>
BOOL Command(CCmdTarget* t, MessageCall&) { (Target<Method>(t)->*Method)(); return TRUE; }
// Passes on the id that arrived, so that one handler can tell the commands of a range apart.
template <auto Method>
BOOL CommandRange(CCmdTarget* t, MessageCall& call) { (Target<Method>(t)->*Method)(call.id); return TRUE; }
// The handler's own BOOL is returned, so it can decline a command by returning FALSE. Serves
// single ids and ranges alike, as the id is passed in both cases.
template <auto Method>
BOOL CommandEx(CCmdTarget* t, MessageCall& call) { return (Target<Method>(t)->*Method)(call.id); }
// The handler gives its answer by writing through pResult; call.result is left alone, unlike in
// the adapters for window messages.
template <auto Method>
BOOL Notify(CCmdTarget* t, MessageCall& call) {
    (Target<Method>(t)->*Method)(Notification(call)->pNMHDR, Notification(call)->pResult);
    return TRUE;
}
template <auto Method>
BOOL NotifyRange(CCmdTarget* t, MessageCall& call) {
    (Target<Method>(t)->*Method)(call.id, Notification(call)->pNMHDR, Notification(call)->pResult);
    return TRUE;
}
// Like NotifyRange, but the handler decides by its return value whether the notification was dealt
// with.
template <auto Method>
BOOL NotifyEx(CCmdTarget* t, MessageCall& call) {
    return (Target<Method>(t)->*Method)(call.id, Notification(call)->pNMHDR, Notification(call)->pResult);
}
template <auto Method>
BOOL Message(CCmdTarget* t, MessageCall& call) {
    // The handler's LRESULT goes back through call.result, while the TRUE below only says that a
    // handler was found and run. A handler result of 0 is therefore still a handled message.
    call.result = (Target<Method>(t)->*Method)(call.wParam, call.lParam);
    return TRUE;
}

template <auto Method>
BOOL OnCreate(CCmdTarget* t, MessageCall& call) {
    // Only -1, which refuses the window's creation, is kept; a handler result of 1 or 7 becomes 0.
    call.result = (Target<Method>(t)->*Method)(reinterpret_cast<LPCREATESTRUCT>(call.lParam)) == -1 ? -1 : 0;
    return TRUE;
}
template <auto Method>
BOOL NoArguments(CCmdTarget* t, MessageCall&) { (Target<Method>(t)->*Method)(); return TRUE; }
// lParam packs the width in its low word and the height in its high word: 0x00C80140 gives 320 and
// 200.
template <auto Method>
BOOL OnSize(CCmdTarget* t, MessageCall& call) {
    (Target<Method>(t)->*Method)(static_cast<UINT>(call.wParam), static_cast<SHORT>(LOWORD(call.lParam)),
                                 static_cast<SHORT>(HIWORD(call.lParam)));
    return TRUE;
}
// The macros keep the sign of each word, which positions left of or above the screen's origin
// need: a low word of 0xFFF6 is -10, not 65526.
template <auto Method>
BOOL OnMove(CCmdTarget* t, MessageCall& call) {
    (Target<Method>(t)->*Method)(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam));
    return TRUE;
}
// wParam is the timer's id and is passed at full width, not cut down to a UINT.
template <auto Method>
BOOL OnTimer(CCmdTarget* t, MessageCall& call) { (Target<Method>(t)->*Method)(call.wParam); return TRUE; }
template <auto Method>
BOOL OnShowWindow(CCmdTarget* t, MessageCall& call) {
    (Target<Method>(t)->*Method)(static_cast<BOOL>(call.wParam), static_cast<UINT>(call.lParam));
    return TRUE;
}
// Serves both focus messages. wParam names the other window involved: the one that lost the focus
// for WM_SETFOCUS, the one that receives it for WM_KILLFOCUS.
template <auto Method>
BOOL OnFocus(CCmdTarget* t, MessageCall& call) {
    (Target<Method>(t)->*Method)(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)));
    return TRUE;
}
template <auto Method>
BOOL OnEnable(CCmdTarget* t, MessageCall& call) { (Target<Method>(t)->*Method)(static_cast<BOOL>(call.wParam)); return TRUE; }
// One adapter for movement and all button messages, since they share a layout: key flags in
// wParam, position in lParam.
template <auto Method>
BOOL OnMouse(CCmdTarget* t, MessageCall& call) {
    (Target<Method>(t)->*Method)(static_cast<UINT>(call.wParam), PointOf(call.lParam));
    return TRUE;
}
template <auto Method>
BOOL OnMouseWheel(CCmdTarget* t, MessageCall& call) {
    // The high word is a signed distance, so the cast to short matters: 0xFF88 must reach the
    // handler as -120, not 65416. The low word holds the key flags.
    call.result = (Target<Method>(t)->*Method)(LOWORD(call.wParam), static_cast<short>(HIWORD(call.wParam)),
                                               PointOf(call.lParam));
    return TRUE;
}
// The character comes from wParam at UINT width; lParam splits into the repeat count (low word)
// and the key flags (high word). lParam 0x001E0001 gives count 1 and flags 0x001E.
template <auto Method>
BOOL OnKey(CCmdTarget* t, MessageCall& call) {
    (Target<Method>(t)->*Method)(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam));
    return TRUE;
}
template <auto Method>
BOOL OnContextMenu(CCmdTarget* t, MessageCall& call) {
    (Target<Method>(t)->*Method)(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)), PointOf(call.lParam));
    return TRUE;
}
template <auto Method>
BOOL OnGetDlgCode(CCmdTarget* t, MessageCall& call) { call.result = (Target<Method>(t)->*Method)(); return TRUE; }
// The handler gets the sender's own structure and changes the limits in place, so there is no
// result to copy back.
template <auto Method>
BOOL OnGetMinMaxInfo(CCmdTarget* t, MessageCall& call) {
    (Target<Method>(t)->*Method)(reinterpret_cast<MINMAXINFO*>(call.lParam));
    return TRUE;
}

template <auto Method>
BOOL OnCtlColor(CCmdTarget* t, MessageCall& call) {
    // The handler expects a CDC, but the message carries only a device context handle, so a
    // temporary object is wrapped around it for the length of the call. The handler must not keep
    // the pointer to it.
    CDC dc;
    dc.Attach(reinterpret_cast<HDC>(call.wParam));
    // The handler's third argument is the distance from WM_CTLCOLORMSGBOX, so that message itself
    // gives 0. This relies on the colour messages being numbered upwards from it.
    const HBRUSH brush = (Target<Method>(t)->*Method)(&dc, CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam)),
                                                      call.message - WM_CTLCOLORMSGBOX);
    // The device context belongs to the sender of the message, so it is released from the wrapper
    // before `dc` is destroyed.
    dc.Detach();
    // The brush for the background is the message's result, so it must outlive this call.
    call.result = reinterpret_cast<LRESULT>(brush);
    return TRUE;
}

// The low word of lParam is the popup's position in its parent menu, the high word tells whether
// it is the window menu.
template <auto Method>
BOOL OnInitMenuPopup(CCmdTarget* t, MessageCall& call) {
    (Target<Method>(t)->*Method)(CMenu::FromHandle(reinterpret_cast<HMENU>(call.wParam)), LOWORD(call.lParam),
                                 HIWORD(call.lParam));
    return TRUE;
}

}  // namespace tresk::ui::msgmap

// Defines both map functions and leaves the entry table open, so only entry macros may stand
// between this and END_MESSAGE_MAP. ThisClass is for the ON_WM_ macros and stays unused in a map
// without them, hence the attribute; TheBaseClass is used by END_MESSAGE_MAP.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                   \
        using ThisClass [[maybe_unused]] = theClass;                                    \
        using TheBaseClass = baseClass;                                                 \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {
// Closes the table with an entry of zeros and nulls. The map stores no entry count, so this entry
// is what marks the end. The base class is linked by the address of its function, not by a call,
// so building this map does not build the base's map.
#define END_MESSAGE_MAP()                                                        \
            {0, 0, 0, 0, nullptr, nullptr}};                                     \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, \
                                              &messageEntries[0]};               \
        return &messageMap;                                                      \
    }

// The trailing comma belongs to the entry, which is why entries in a map are written without
// separators. The null slot is the one ON_REGISTERED_MESSAGE fills with a variable's address.
#define TRESK_MSGMAP_ENTRY(message, code, first, last, handler) \
    {(message), (code), static_cast<UINT>(first), static_cast<UINT>(last), nullptr, (handler)},

// Commands (menus, accelerators, buttons) and control notifications by id.
#define ON_COMMAND(id, memberFxn) \
    TRESK_MSGMAP_ENTRY(WM_COMMAND, CN_COMMAND, id, id, &::tresk::ui::msgmap::Command<memberFxn>)
// The handler takes the id and returns a BOOL, where ON_COMMAND wants one without parameters.
#define ON_COMMAND_EX(id, memberFxn) \
    TRESK_MSGMAP_ENTRY(WM_COMMAND, CN_COMMAND, id, id, &::tresk::ui::msgmap::CommandEx<memberFxn>)
// Both ends of the range belong to it; the single-id macros are the case where first and last are
// equal.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    TRESK_MSGMAP_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, &::tresk::ui::msgmap::CommandRange<memberFxn>)
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    TRESK_MSGMAP_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, &::tresk::ui::msgmap::CommandEx<memberFxn>)
// A control's notification arrives as WM_COMMAND too; the code in place of CN_COMMAND tells it
// from a plain command. The handler takes no parameters.
#define ON_CONTROL(code, id, memberFxn) \
    TRESK_MSGMAP_ENTRY(WM_COMMAND, static_cast<UINT>(code), id, id, &::tresk::ui::msgmap::Command<memberFxn>)
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                          \
    TRESK_MSGMAP_ENTRY(WM_COMMAND, static_cast<UINT>(code), id, idLast, \
                       &::tresk::ui::msgmap::CommandRange<memberFxn>)
// The cast lets notification codes that are negative numbers fit the unsigned code field: -2 is
// stored as 0xFFFFFFFE.
#define ON_NOTIFY(code, id, memberFxn) \
    TRESK_MSGMAP_ENTRY(WM_NOTIFY, static_cast<UINT>(code), id, id, &::tresk::ui::msgmap::Notify<memberFxn>)
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn) \
    TRESK_MSGMAP_ENTRY(WM_NOTIFY, static_cast<UINT>(code), id, idLast, &::tresk::ui::msgmap::NotifyRange<memberFxn>)
#define ON_NOTIFY_EX(code, id, memberFxn) \
    TRESK_MSGMAP_ENTRY(WM_NOTIFY, static_cast<UINT>(code), id, id, &::tresk::ui::msgmap::NotifyEx<memberFxn>)
#define ON_NOTIFY_EX_RANGE(code, id, idLast, memberFxn) \
    TRESK_MSGMAP_ENTRY(WM_NOTIFY, static_cast<UINT>(code), id, idLast, &::tresk::ui::msgmap::NotifyEx<memberFxn>)

// Any message, with a handler LRESULT (WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) \
    TRESK_MSGMAP_ENTRY(message, 0, 0, 0, &::tresk::ui::msgmap::Message<memberFxn>)
// A registered number is known only at run time, so the entry keeps the variable's address and a
// message field of 0. The variable must live as long as the static table.
#define ON_REGISTERED_MESSAGE(messageVariable, memberFxn) \
    {0, 0, 0, 0, &(messageVariable), &::tresk::ui::msgmap::Message<memberFxn>},

// The handler's name is fixed by the macro and looked up in ThisClass, so the class must declare
// or inherit a member of that name with parameters that fit the adapter. An overloaded name does
// not compile, as the template argument would be ambiguous.
#define TRESK_ON_WM(message, adapter, member) \
    TRESK_MSGMAP_ENTRY(message, 0, 0, 0, &::tresk::ui::msgmap::adapter<&ThisClass::member>)
#define ON_WM_CREATE() TRESK_ON_WM(WM_CREATE, OnCreate, OnCreate)
#define ON_WM_DESTROY() TRESK_ON_WM(WM_DESTROY, NoArguments, OnDestroy)
#define ON_WM_NCDESTROY() TRESK_ON_WM(WM_NCDESTROY, NoArguments, OnNcDestroy)
#define ON_WM_CLOSE() TRESK_ON_WM(WM_CLOSE, NoArguments, OnClose)
#define ON_WM_PAINT() TRESK_ON_WM(WM_PAINT, NoArguments, OnPaint)
#define ON_WM_SIZE() TRESK_ON_WM(WM_SIZE, OnSize, OnSize)
#define ON_WM_MOVE() TRESK_ON_WM(WM_MOVE, OnMove, OnMove)
#define ON_WM_TIMER() TRESK_ON_WM(WM_TIMER, OnTimer, OnTimer)
#define ON_WM_SHOWWINDOW() TRESK_ON_WM(WM_SHOWWINDOW, OnShowWindow, OnShowWindow)
// Both focus messages use the OnFocus adapter and differ only in the handler they name.
#define ON_WM_SETFOCUS() TRESK_ON_WM(WM_SETFOCUS, OnFocus, OnSetFocus)
#define ON_WM_KILLFOCUS() TRESK_ON_WM(WM_KILLFOCUS, OnFocus, OnKillFocus)
#define ON_WM_ENABLE() TRESK_ON_WM(WM_ENABLE, OnEnable, OnEnable)
#define ON_WM_MOUSEMOVE() TRESK_ON_WM(WM_MOUSEMOVE, OnMouse, OnMouseMove)
#define ON_WM_LBUTTONDOWN() TRESK_ON_WM(WM_LBUTTONDOWN, OnMouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() TRESK_ON_WM(WM_LBUTTONUP, OnMouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() TRESK_ON_WM(WM_LBUTTONDBLCLK, OnMouse, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() TRESK_ON_WM(WM_RBUTTONDOWN, OnMouse, OnRButtonDown)
#define ON_WM_RBUTTONUP() TRESK_ON_WM(WM_RBUTTONUP, OnMouse, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() TRESK_ON_WM(WM_RBUTTONDBLCLK, OnMouse, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() TRESK_ON_WM(WM_MBUTTONDOWN, OnMouse, OnMButtonDown)
#define ON_WM_MBUTTONUP() TRESK_ON_WM(WM_MBUTTONUP, OnMouse, OnMButtonUp)
#define ON_WM_MOUSEWHEEL() TRESK_ON_WM(WM_MOUSEWHEEL, OnMouseWheel, OnMouseWheel)
// Key and character messages share the OnKey adapter, as their parameters are packed alike.
#define ON_WM_KEYDOWN() TRESK_ON_WM(WM_KEYDOWN, OnKey, OnKeyDown)
#define ON_WM_KEYUP() TRESK_ON_WM(WM_KEYUP, OnKey, OnKeyUp)
#define ON_WM_CHAR() TRESK_ON_WM(WM_CHAR, OnKey, OnChar)
#define ON_WM_SYSKEYDOWN() TRESK_ON_WM(WM_SYSKEYDOWN, OnKey, OnSysKeyDown)
#define ON_WM_CONTEXTMENU() TRESK_ON_WM(WM_CONTEXTMENU, OnContextMenu, OnContextMenu)
#define ON_WM_GETDLGCODE() TRESK_ON_WM(WM_GETDLGCODE, OnGetDlgCode, OnGetDlgCode)
#define ON_WM_INITMENUPOPUP() TRESK_ON_WM(WM_INITMENUPOPUP, OnInitMenuPopup, OnInitMenuPopup)
// Every WM_CTLCOLOR... message, to HBRUSH OnCtlColor(CDC*, CWnd*, UINT nCtlColor).
#define ON_WM_CTLCOLOR()                                   \
    TRESK_ON_WM(WM_CTLCOLORMSGBOX, OnCtlColor, OnCtlColor) \
    TRESK_ON_WM(WM_CTLCOLOREDIT, OnCtlColor, OnCtlColor)   \
    TRESK_ON_WM(WM_CTLCOLORLISTBOX, OnCtlColor, OnCtlColor) \
    TRESK_ON_WM(WM_CTLCOLORBTN, OnCtlColor, OnCtlColor)    \
    TRESK_ON_WM(WM_CTLCOLORDLG, OnCtlColor, OnCtlColor)    \
    TRESK_ON_WM(WM_CTLCOLORSCROLLBAR, OnCtlColor, OnCtlColor) \
    TRESK_ON_WM(WM_CTLCOLORSTATIC, OnCtlColor, OnCtlColor)
#define ON_WM_GETMINMAXINFO() TRESK_ON_WM(WM_GETMINMAXINFO, OnGetMinMaxInfo, OnGetMinMaxInfo)

// Notifications of the system's controls.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// These shorthands only fix the code of ON_CONTROL, so the handlers take no parameters and cannot
// decline the notification.
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
