// The "tooltips_class32" class and CToolTipCtrl. The control keeps its tools;
// a subclassed window tool gives its text to the Qt tooltip of the tool
// window's widget, and takes it back when the tool or the control goes.
#include <tresk/platform/ui/controls/ToolTipCtrl.h>

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

#include <tresk/platform/ui/controls/ControlSupport.h>
#include <tresk/platform/ui/window/WindowClass.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace tresk::ui {
namespace {

struct Tool {
    UINT flags;
    HWND owner;
    UINT_PTR id;
    RECT rect;
    HINSTANCE instance;
    CString text;
    LPARAM lParam;
};

bool ShowsOnWindow(const Tool& tool) { return (tool.flags & (TTF_IDISHWND | TTF_SUBCLASS)) == (TTF_IDISHWND | TTF_SUBCLASS); }

QWidget* WidgetOf(HWND window) {
    const WindowPointer record = FindWindowRecord(window);
    return record ? record->widget.data() : nullptr;
}

QWidget* ToolWidget(const Tool& tool) { return WidgetOf(reinterpret_cast<HWND>(tool.id)); }

// The window whose mouse moves a subclassed tool watches: the tool window,
// or for an area tool the window the area lies in.
QWidget* WatchedWidget(const Tool& tool) {
    if (!(tool.flags & TTF_SUBCLASS)) return nullptr;
    return (tool.flags & TTF_IDISHWND) ? ToolWidget(tool) : WidgetOf(tool.owner);
}

// Asks the control for the window under the cursor whenever the mouse moves
// over a watched window, as the control's own search does.
class HoverWatch : public QObject {
public:
    explicit HoverWatch(HWND control) : m_control(control) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove && IsWindow(m_control)) {
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            POINT point{at.x(), at.y()};
            SendMessageW(m_control, TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&point));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    HWND m_control;
};

void ShowText(const Tool& tool, const CString& text) {
    if (!ShowsOnWindow(tool)) return;
    // A text of blanks only (a tool whose tip a host draws itself) shows no
    // plain tip.
    const QString shown = ToQString(text.View());
    if (QWidget* widget = ToolWidget(tool)) widget->setToolTip(shown.trimmed().isEmpty() ? QString() : shown);
}

struct ToolTipState : WindowExtension {
    ~ToolTipState() override {
        for (const Tool& tool : tools) ShowText(tool, CString());
    }
    std::vector<Tool> tools;
    std::unique_ptr<HoverWatch> hover;
    int initial = 500;
    int reshow = 100;
    int autopop = 5000;
};

// Tools are told apart by their window and id, as the caller's record names
// them.
std::vector<Tool>::iterator FindTool(ToolTipState& state, const TTTOOLINFOW& info) {
    return std::find_if(state.tools.begin(), state.tools.end(),
                        [&](const Tool& tool) { return tool.owner == info.hwnd && tool.id == info.uId; });
}

CString TextOf(const TTTOOLINFOW& info) {
    // LPSTR_TEXTCALLBACK asks the owner for the text when it is shown; the
    // layer shows stored texts only.
    if (!info.lpszText || info.lpszText == reinterpret_cast<wchar_t*>(-1)) return CString();
    return CString(info.lpszText);
}

void FillInfo(const Tool& tool, TTTOOLINFOW& info) {
    info.uFlags = tool.flags;
    info.rect = tool.rect;
    info.hinst = tool.instance;
    info.lParam = tool.lParam;
    // The caller's buffer, when it gave one, is taken to hold 80 characters
    // as the platform's record says.
    if (info.lpszText) CopyToBuffer(tool.text, info.lpszText, 80);
}

LRESULT ToolTipProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = ExtensionOf<ToolTipState>(control);
    auto* info = reinterpret_cast<TTTOOLINFOW*>(lParam);
    if (!state) return DefWindowProcW(control, message, wParam, lParam);
    switch (message) {
    case TTM_ADDTOOLW: {
        if (!info) return FALSE;
        Tool tool{info->uFlags, info->hwnd, info->uId, info->rect, info->hinst, TextOf(*info), info->lParam};
        if (ShowsOnWindow(tool) && !IsWindow(reinterpret_cast<HWND>(tool.id))) return FALSE;
        if (auto found = FindTool(*state, *info); found != state->tools.end()) state->tools.erase(found);
        ShowText(tool, tool.text);
        if (QWidget* watched = WatchedWidget(tool)) {
            if (!state->hover) state->hover = std::make_unique<HoverWatch>(control);
            watched->installEventFilter(state->hover.get());
        }
        state->tools.push_back(std::move(tool));
        return TRUE;
    }
    case TTM_DELTOOLW:
        if (info) {
            if (auto found = FindTool(*state, *info); found != state->tools.end()) {
                ShowText(*found, CString());
                state->tools.erase(found);
            }
        }
        return 0;
    case TTM_UPDATETIPTEXTW:
        if (info) {
            if (auto found = FindTool(*state, *info); found != state->tools.end()) {
                found->text = TextOf(*info);
                ShowText(*found, found->text);
            }
        }
        return 0;
    case TTM_GETTOOLINFOW:
    case TTM_GETTEXTW: {
        if (!info) return FALSE;
        const auto found = FindTool(*state, *info);
        if (found == state->tools.end()) {
            if (message == TTM_GETTEXTW && info->lpszText) info->lpszText[0] = L'\0';
            return FALSE;
        }
        FillInfo(*found, *info);
        return TRUE;
    }
    case TTM_NEWTOOLRECTW:
        if (info) {
            if (auto found = FindTool(*state, *info); found != state->tools.end()) found->rect = info->rect;
        }
        return 0;
    case TTM_WINDOWFROMPOINT: {
        const auto* point = reinterpret_cast<const POINT*>(lParam);
        return point ? reinterpret_cast<LRESULT>(WindowFromPoint(*point)) : 0;
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(state->tools.size());
    case TTM_SETDELAYTIME: {
        const int time = static_cast<int>(static_cast<short>(LOWORD(lParam)));
        switch (wParam) {
        case TTDT_AUTOMATIC:
            // A negative time gives the defaults.
            state->initial = time < 0 ? 500 : time;
            state->reshow = time < 0 ? 100 : time / 5;
            state->autopop = time < 0 ? 5000 : time * 10;
            break;
        case TTDT_RESHOW: state->reshow = time < 0 ? 100 : time; break;
        case TTDT_AUTOPOP: state->autopop = time < 0 ? 5000 : time; break;
        case TTDT_INITIAL: state->initial = time < 0 ? 500 : time; break;
        default: break;
        }
        for (const Tool& tool : state->tools) {
            if (QWidget* widget = ShowsOnWindow(tool) ? ToolWidget(tool) : nullptr) widget->setToolTipDuration(state->autopop);
        }
        return 0;
    }
    case TTM_GETDELAYTIME:
        switch (wParam) {
        case TTDT_RESHOW: return state->reshow;
        case TTDT_AUTOPOP: return state->autopop;
        case TTDT_INITIAL: return state->initial;
        default: return state->initial;
        }
    case TTM_ACTIVATE: return 0;
    default: return DefWindowProcW(control, message, wParam, lParam);
    }
}

QWidget* MakeToolTipWidget(WindowRecord& record, QWidget* parent) {
    record.extension = std::make_unique<ToolTipState>();
    return new QWidget(parent);
}

}  // namespace

WindowClass ToolTipClass() {
    WindowClass toolTipClass;
    toolTipClass.name = TOOLTIPS_CLASSW;
    toolTipClass.style = CS_DBLCLKS | CS_SAVEBITS;
    toolTipClass.procedure = ToolTipProcedure;
    toolTipClass.createWidget = MakeToolTipWidget;
    return toolTipClass;
}

}  // namespace tresk::ui

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
    return CWnd::CreateEx(WS_EX_TOOLWINDOW, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle, CRect(0, 0, 0, 0), pParentWnd,
                          0);
}

void CToolTipCtrl::SetDelayTime(UINT nDelay, int iTime) { SendMessage(TTM_SETDELAYTIME, nDelay, MAKELPARAM(iTime, 0)); }

int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const { return static_cast<int>(SendMessage(TTM_GETDELAYTIME, dwDuration)); }

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
    wchar_t buffer[80] = {};
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = pWnd ? pWnd->m_hWnd : nullptr;
    info.uId = nIDTool;
    info.lpszText = buffer;
    SendMessage(TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
    str = buffer;
}
