// The "msctls_progress32" class on QProgressBar, and CProgressCtrl. The bar
// keeps its own position; Qt only shows it.
#include <tresk/platform/ui/controls/ProgressCtrl.h>

#include <QProgressBar>

#include <algorithm>

#include <tresk/platform/ui/controls/ControlSupport.h>
#include <tresk/platform/ui/window/WindowClass.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace tresk::ui {
namespace {

// Keeps a progress bar's range, position, step and marquee flag with its window and mirrors them
// to a QProgressBar. MakeProgressWidget creates the widget and the state together; from then on
// ProgressProcedure changes the state first and calls Show, while queries and a new step return
// without a redraw. The limits may be given in either order, so code that uses them sorts them
// with min and max. CProgressCtrl holds none of this: its methods send the messages and return the
// answers.
struct ProgressState : WindowExtension {
    int low = 0;
    int high = 100;
    int position = 0;
    int step = 10;
    bool marquee = false;
};

void Show(HWND bar, const ProgressState& state) {
    auto* widget = WidgetOf<QProgressBar>(bar);
    if (!widget) return;
    if (state.marquee) {
        // A range of nothing makes Qt's bar move on its own.
        widget->setRange(0, 0);
        return;
    }
    // The range goes first because QProgressBar ignores a value outside its current range. Limits
    // of 100 and 0 are shown as 0 to 100.
    widget->setRange(std::min(state.low, state.high), std::max(state.low, state.high));
    widget->setValue(state.position);
}

// Positions outside the range are held to it.
int Clamp(const ProgressState& state, int position) {
    // std::clamp needs its lower bound first, hence the sorting.
    return std::clamp(position, std::min(state.low, state.high), std::max(state.low, state.high));
}

LRESULT ProgressProcedure(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = ExtensionOf<ProgressState>(bar);
    // Until the state is attached to the window, messages get the default handling.
    if (!state) return DefWindowProcW(bar, message, wParam, lParam);
    LRESULT result = 0;
    switch (message) {
    case PBM_SETRANGE:
    case PBM_SETRANGE32:
        // The answer is the previous range, so it is built before the limits change. It has 16
        // bits for each limit: 70000 comes back as 4464.
        result = MAKELRESULT(static_cast<WORD>(state->low), static_cast<WORD>(state->high));
        if (message == PBM_SETRANGE) {
            state->low = static_cast<WORD>(LOWORD(lParam));
            state->high = static_cast<WORD>(HIWORD(lParam));
        } else {
            // The 32-bit form carries one limit in each parameter, so negative limits keep their
            // sign.
            state->low = static_cast<int>(static_cast<INT_PTR>(wParam));
            state->high = static_cast<int>(lParam);
        }
        // A position of 80 becomes 50 when the range shrinks to 0 to 50.
        state->position = Clamp(*state, state->position);
        break;
    case PBM_GETRANGE:
        // The structure is optional; the return value gives one limit in any case, the low one for
        // a nonzero wParam.
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) *range = PBRANGE{state->low, state->high};
        return wParam ? state->low : state->high;
    case PBM_SETPOS:
        result = state->position;
        state->position = Clamp(*state, static_cast<int>(static_cast<INT_PTR>(wParam)));
        break;
    case PBM_DELTAPOS:
        result = state->position;
        // Moving by 10 from 95 in a range of 0 to 100 stops at 100; only PBM_STEPIT wraps.
        state->position = Clamp(*state, state->position + static_cast<int>(static_cast<INT_PTR>(wParam)));
        break;
    case PBM_SETSTEP:
        result = state->step;
        // The step is not held to the range and may be negative. Nothing visible changes, so Show
        // is skipped.
        state->step = static_cast<int>(static_cast<INT_PTR>(wParam));
        return result;
    case PBM_STEPIT:
        result = state->position;
        state->position += state->step;
        // Stepping past the end starts again at the beginning.
        if (state->position > std::max(state->low, state->high)) {
            // The excess carries over: in a range of 0 to 100, a step of 10 from 95 reaches 105
            // and lands on 5.
            state->position = std::min(state->low, state->high) + (state->position - std::max(state->low, state->high));
        }
        // Catches a step longer than the range and a negative step that falls below the start,
        // which does not wrap.
        state->position = Clamp(*state, state->position);
        break;
    case PBM_GETPOS:
        return state->position;
    case PBM_SETMARQUEE:
        // The marquee runs only on a bar that also has the PBS_MARQUEE style. Turning it off lets
        // Show put the stored range and position back.
        state->marquee = wParam && (GetWindowLongW(bar, GWL_STYLE) & PBS_MARQUEE);
        result = TRUE;
        break;
    default:
        return DefWindowProcW(bar, message, wParam, lParam);
    }
    Show(bar, *state);
    return result;
}

QWidget* MakeProgressWidget(WindowRecord& record, QWidget* parent) {
    auto state = std::make_unique<ProgressState>();
    auto* widget = new QProgressBar(parent);
    widget->setTextVisible(false);
    widget->setOrientation((record.style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
    widget->setRange(state->low, state->high);
    widget->setValue(state->position);
    // The record takes the state over last, since the lines above still read it through the local
    // pointer.
    record.extension = std::move(state);
    return widget;
}

}  // namespace

// Ties the class name to the procedure and the widget factory, which must go together: the
// procedure depends on the state the factory attaches.
WindowClass ProgressClass() {
    WindowClass progressClass;
    progressClass.name = L"msctls_progress32";
    progressClass.style = CS_HREDRAW | CS_VREDRAW;
    progressClass.procedure = ProgressProcedure;
    progressClass.createWidget = MakeProgressWidget;
    return progressClass;
}

}  // namespace tresk::ui

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"msctls_progress32", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::SetRange(short nLower, short nUpper) {
    SendMessage(PBM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(nLower), static_cast<WORD>(nUpper)));
}

// A negative lower limit is widened to WPARAM with its sign, and the procedure narrows it back to
// the same int.
void CProgressCtrl::SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper); }

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
    // Starts at zero, so both limits read 0 if the window does not fill the structure.
    PBRANGE range{0, 0};
    SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    nLower = range.iLow;
    nUpper = range.iHigh;
}

int CProgressCtrl::GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }

int CProgressCtrl::SetPos(int nPos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos))); }

int CProgressCtrl::OffsetPos(int nPos) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(nPos))); }

int CProgressCtrl::SetStep(int nStep) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep))); }

int CProgressCtrl::StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }

BOOL CProgressCtrl::SetMarquee(BOOL fMarqueeMode, int nInterval) {
    // The procedure does not read nInterval; Qt's own animation sets the pace.
    return static_cast<BOOL>(SendMessage(PBM_SETMARQUEE, static_cast<WPARAM>(fMarqueeMode), nInterval));
}
