// A message round trip: SendMessage to a window whose message map handles
// the message, against Qt's synchronous event delivery to an object that
// handles the event.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <cstdlib>

#include <tresk/platform/ui/window/MessageMap.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace {

// Sends a request to add 1 and 2 through two dispatch mechanisms and sums the answers, so each
// round trip adds 3. The environment variable is set during static initialisation, before main can
// create an application, and an existing value is kept. Both receivers are created outside the
// timed loops.
[[maybe_unused]] const bool kOffscreen = setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;

constexpr UINT kAdd = WM_APP + 7;

class AddingWnd : public CWnd {
public:
    LRESULT OnAdd(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam) + lParam; }
    DECLARE_MESSAGE_MAP()
};

// Messages without an entry here go on to the map of CWnd.
BEGIN_MESSAGE_MAP(AddingWnd, CWnd)
    ON_MESSAGE(kAdd, &AddingWnd::OnAdd)
END_MESSAGE_MAP()

void BM_SendMessage_Tresk(benchmark::State& state) {
    AddingWnd window;
    window.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    // The loop sends to the handle, so dispatch from handle to window object is part of each round
    // trip.
    const HWND hWnd = window.m_hWnd;
    LRESULT sum = 0;
    for (auto _ : state) {
        sum += ::SendMessageW(hWnd, kAdd, 1, 2);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SendMessage_Tresk);

const QEvent::Type kAddEvent = static_cast<QEvent::Type>(QEvent::User + 7);

// Carries the answer back in result, since sendEvent itself returns only a bool.
class AddEvent : public QEvent {
public:
    AddEvent(qintptr a, qintptr b) : QEvent(kAddEvent), first(a), second(b) {}
    qintptr first;
    qintptr second;
    qintptr result = 0;
};

class AddingObject : public QObject {
public:
    bool event(QEvent* event) override {
        // The type test justifies the cast below: whoever sends kAddEvent has to pass an AddEvent.
        if (event->type() != kAddEvent) return QObject::event(event);
        auto* add = static_cast<AddEvent*>(event);
        add->result = add->first + add->second;
        return true;
    }
};

void BM_SendMessage_Qt(benchmark::State& state) {
    // The Tresk window makes the application both benchmarks run in.
    AddingWnd window;
    window.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    AddingObject object;
    qintptr sum = 0;
    for (auto _ : state) {
        // sendEvent delivers before it returns and does not take ownership, so the event can live
        // on the stack.
        AddEvent add(1, 2);
        QCoreApplication::sendEvent(&object, &add);
        sum += add.result;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SendMessage_Qt);

}  // namespace
