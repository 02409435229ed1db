// The message queues of the threads, sending across threads, and the
// functions of message loops.
#include <tresk/platform/ui/window/MessageQueue.h>

#include <QCursor>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/Clock.h>
#include <tresk/platform/ui/dialogs/DialogFunctions.h>
#include <tresk/platform/ui/window/Hooks.h>
#include <tresk/platform/ui/window/QtEventBridge.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/UiApplication.h>
#include <tresk/platform/ui/window/UiThreadState.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/WindowRecord.h>
#include <tresk/platform/ui/window/WindowStyles.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace tresk::ui {
namespace {

// Lives on the sender's stack; the receiving queue holds only a pointer to it. That works because
// SendMessageW does not return before `done` is set. `result` and `done` are guarded by the
// receiving queue's lock.
struct SentMessage {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    bool done = false;
};

// `lock` guards the two queues and the quit fields. `changed` serves two kinds of waiters, the
// owner waiting for work and senders waiting for a result, so it must be signalled with
// notify_all.
struct ThreadQueue {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<MSG> posted;
    std::deque<SentMessage*> sent;
    // Quitting is a flag and not a queue entry, so messages already posted are taken first and a
    // second PostQuitMessage merely replaces the code.
    bool quitPosted = false;
    int quitCode = 0;
    DWORD threadId = 0;
};

// The shared pointers let a poster keep using a queue after the table's lock is released.
struct QueueTable {
    std::mutex lock;
    std::map<DWORD, std::shared_ptr<ThreadQueue>> queues;
};

// The table is never destroyed, so threads that still run while the process exits can go on using
// it.
QueueTable& Queues() {
    static auto* table = new QueueTable;
    return *table;
}

// Search and insertion happen under one lock, so two threads asking at once cannot create two
// queues for the same id. Null only when there is no queue and `create` is false.
std::shared_ptr<ThreadQueue> QueueOf(DWORD threadId, bool create) {
    auto& table = Queues();
    const std::lock_guard guard(table.lock);
    const auto found = table.queues.find(threadId);
    if (found != table.queues.end()) return found->second;
    if (!create) return nullptr;
    auto queue = std::make_shared<ThreadQueue>();
    queue->threadId = threadId;
    table.queues.emplace(threadId, queue);
    return queue;
}

// The first call registers the thread in the table, which is what lets PostThreadMessageW find it
// from other threads. Later calls use the thread's own pointer and skip the table's lock.
ThreadQueue& OwnQueue() {
    thread_local const std::shared_ptr<ThreadQueue> queue = QueueOf(GetCurrentThreadId(), true);
    return *queue;
}

// The interface thread may be waiting inside Qt's event loop, where the condition variable does
// not reach it, so it gets a wake-up of its own.
void Wake(ThreadQueue& queue) {
    queue.changed.notify_all();
    if (queue.threadId == InterfaceThreadId()) WakeInterfaceThread();
}

// QCursor belongs to the interface thread, so messages posted from other threads carry the
// position (0, 0).
POINT CursorPosition() {
    if (!IsInterfaceThread()) return POINT{0, 0};
    const QPoint position = QCursor::pos();
    return POINT{position.x(), position.y()};
}

bool Post(DWORD threadId, const MSG& msg, bool createQueue) {
    const std::shared_ptr<ThreadQueue> queue = QueueOf(threadId, createQueue);
    if (!queue) return false;
    {
        const std::lock_guard guard(queue->lock);
        queue->posted.push_back(msg);
    }
    Wake(*queue);
    return true;
}

// Runs a window's procedure between the two sent-message hooks. The hooks get copies of the
// parameters and their results are ignored, so they can watch a message but not change it or its
// result.
LRESULT CallProcedure(const WindowPointer& record, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND hWnd = record->handle;
    if (HasHooks(WH_CALLWNDPROC)) {
        CWPSTRUCT call{lParam, wParam, message, hWnd};
        CallHooks(WH_CALLWNDPROC, HC_ACTION, 0, reinterpret_cast<LPARAM>(&call));
    }
    const LRESULT result = CallWindowProcW(record->procedure, hWnd, message, wParam, lParam);
    if (HasHooks(WH_CALLWNDPROCRET)) {
        CWPRETSTRUCT call{result, lParam, wParam, message, hWnd};
        CallHooks(WH_CALLWNDPROCRET, HC_ACTION, 0, reinterpret_cast<LPARAM>(&call));
    }
    return result;
}

// Runs the messages other threads sent to this one, oldest first, until none is left. Senders stay
// blocked until their window's thread gets here.
void ProcessSentMessages() {
    ThreadQueue& queue = OwnQueue();
    for (;;) {
        SentMessage* sent = nullptr;
        {
            const std::lock_guard guard(queue.lock);
            if (queue.sent.empty()) return;
            sent = queue.sent.front();
            queue.sent.pop_front();
        }
        // The lock is free while the procedure runs, so the procedure may itself send, post or run
        // a message loop. Such a loop can come back into this function, which is why a counter and
        // not a flag records the state for InSendMessage.
        auto& state = ThreadState();
        ++state.sentFromOtherThread;
        const WindowPointer record = FindWindowRecord(sent->hWnd);
        // The window may have been destroyed since the message was sent. The result is then 0, and
        // the message is still marked done, or its sender would wait forever.
        const LRESULT result = record ? CallProcedure(record, sent->message, sent->wParam, sent->lParam) : 0;
        --state.sentFromOtherThread;
        {
            const std::lock_guard guard(queue.lock);
            sent->result = result;
            // Once this is set and the lock released, the sender may return and its SentMessage is
            // gone, so `sent` must not be touched below.
            sent->done = true;
        }
        queue.changed.notify_all();
    }
}

// Both limits 0 switch the number filter off; otherwise both ends are included. With 0x0100 to
// 0x0109, message 0x0100 passes and 0x000F does not. A window filter also accepts messages of the
// window's descendants.
bool Matches(const MSG& msg, HWND hWnd, UINT filterMin, UINT filterMax) {
    if (filterMin || filterMax) {
        if (msg.message < filterMin || msg.message > filterMax) return false;
    }
    if (!hWnd) return true;
    if (hWnd == HWND_THREAD_MESSAGES) return msg.hwnd == nullptr;
    return msg.hwnd == hWnd || IsChild(hWnd, msg.hwnd);
}

// Takes (or looks at) the first matching posted message, never WM_QUIT.
bool TakePosted(MSG& msg, HWND hWnd, UINT filterMin, UINT filterMax, bool remove) {
    ThreadQueue& queue = OwnQueue();
    {
        const std::lock_guard guard(queue.lock);
        const auto found = std::find_if(queue.posted.begin(), queue.posted.end(),
                                        [&](const MSG& entry) { return Matches(entry, hWnd, filterMin, filterMax); });
        if (found == queue.posted.end()) return false;
        msg = *found;
        if (remove) queue.posted.erase(found);
    }
    // From here on the lock is released: a hook may post to this very queue, and locking the mutex
    // twice on one thread is not allowed.
    if (remove && msg.message == WM_TIMER) NoteTimerMessageTaken(msg.hwnd, msg.wParam);
    // The hooks get the caller's own MSG, so their changes show in what the caller receives. They
    // also run for a mere look, with PM_NOREMOVE.
    if (HasHooks(WH_GETMESSAGE)) CallHooks(WH_GETMESSAGE, HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(&msg));
    return true;
}

bool HasWork(ThreadQueue& queue) {
    const std::lock_guard guard(queue.lock);
    return !queue.posted.empty() || !queue.sent.empty() || queue.quitPosted;
}

void DispatchOne(MSG& msg) {
    if (!AfxPreTranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace

// Called on the interface thread to serve its queue from within Qt's event loop.
void ProcessWakeUp() {
    ProcessSentMessages();
    ThreadQueue& queue = OwnQueue();
    std::size_t waiting = 0;
    {
        const std::lock_guard guard(queue.lock);
        waiting = queue.posted.size();
    }
    // Only what was waiting at the start: a message that posts itself again
    // must not keep Qt's events from running.
    MSG msg;
    // With 3 messages waiting and the first posting itself again, exactly 3 are dispatched; the
    // new one stays and the next line asks for another wake-up.
    for (std::size_t i = 0; i < waiting && TakePosted(msg, nullptr, 0, 0, true); ++i) DispatchOne(msg);
    if (HasWork(queue)) WakeInterfaceThread();
}

// Unlike ProcessWakeUp, this goes on until the queue is empty, including messages posted by the
// handlers it runs. Sent messages are handled between the posted ones but not counted.
int PumpMessages() {
    int count = 0;
    ProcessSentMessages();
    MSG msg;
    while (TakePosted(msg, nullptr, 0, 0, true)) {
        DispatchOne(msg);
        ++count;
        ProcessSentMessages();
    }
    return count;
}

// Works on the calling thread's queue, so it must run on the thread that owns the window.
void RemovePostedMessagesOf(HWND hWnd) {
    ThreadQueue& queue = OwnQueue();
    const std::lock_guard guard(queue.lock);
    std::erase_if(queue.posted, [hWnd](const MSG& msg) { return msg.hwnd == hWnd; });
}

void RemoveWaitingTimerMessage(HWND hWnd, UINT_PTR id) {
    ThreadQueue& queue = OwnQueue();
    const std::lock_guard guard(queue.lock);
    std::erase_if(queue.posted,
                  [&](const MSG& msg) { return msg.message == WM_TIMER && msg.hwnd == hWnd && msg.wParam == id; });
}

void WaitForWork() {
    ThreadQueue& queue = OwnQueue();
    if (IsInterfaceThread()) {
        // Qt's events include the wake-ups that dispatch this queue, so what
        // the caller waits for may just have happened: handling any event
        // counts as work, or the wait could outlast the last thing to come.
        if (ProcessQtEvents(false) || HasWork(queue) || AdvanceVirtualClockWhenIdle()) return;
        // Nothing was waiting, so this call may block until Qt has an event.
        ProcessQtEvents(true);
        return;
    }
    if (AdvanceVirtualClockWhenIdle()) return;
    std::unique_lock guard(queue.lock);
    // The wait ends after 10 ms even without work, so callers must check again for what they want,
    // as GetMessageW does in its loop.
    queue.changed.wait_for(guard, std::chrono::milliseconds(10),
                           [&] { return !queue.posted.empty() || !queue.sent.empty() || queue.quitPosted; });
}

}  // namespace tresk::ui

using namespace tresk::ui;

LRESULT SendMessageW(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hWnd == HWND_BROADCAST) {
        for (HWND top : TopLevelWindows()) SendMessageW(top, message, wParam, lParam);
        return 0;
    }
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record) return 0;
    // On the window's own thread the procedure is called directly, ahead of everything in the
    // queue.
    if (record->threadId == GetCurrentThreadId()) return CallProcedure(record, message, wParam, lParam);
    // Creates the queue if the window's thread has none yet, so the message is waiting when that
    // thread first looks.
    const std::shared_ptr<ThreadQueue> queue = QueueOf(record->threadId, true);
    SentMessage sent{hWnd, message, wParam, lParam};
    {
        const std::lock_guard guard(queue->lock);
        queue->sent.push_back(&sent);
    }
    Wake(*queue);
    std::unique_lock guard(queue->lock);
    // There is no time limit: the sender waits until the window's thread reaches
    // ProcessSentMessages.
    queue->changed.wait(guard, [&] { return sent.done; });
    return sent.result;
}

BOOL PostMessageW(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!hWnd) return PostThreadMessageW(GetCurrentThreadId(), message, wParam, lParam);
    if (hWnd == HWND_BROADCAST) {
        for (HWND top : TopLevelWindows()) PostMessageW(top, message, wParam, lParam);
        return TRUE;
    }
    const DWORD threadId = GetWindowThreadProcessId(hWnd, nullptr);
    if (!threadId) return FALSE;
    // Time and cursor position are those of the posting, not of the later dispatch.
    const MSG msg{hWnd, message, wParam, lParam, GetTickCount(), CursorPosition()};
    return Post(threadId, msg, true) ? TRUE : FALSE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    const MSG msg{nullptr, message, wParam, lParam, GetTickCount(), CursorPosition()};
    // Only the calling thread's own queue is created on demand; another thread must already have
    // one.
    return Post(threadId, msg, threadId == GetCurrentThreadId()) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) {
    ThreadQueue& queue = OwnQueue();
    {
        const std::lock_guard guard(queue.lock);
        queue.quitPosted = true;
        queue.quitCode = exitCode;
    }
    Wake(queue);
}

// Serves sent messages first, then posted ones, and reports WM_QUIT only when no posted message
// matches.
BOOL PeekMessageW(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg) return FALSE;
    ProcessSentMessages();
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    if (TakePosted(*msg, hWnd, filterMin, filterMax, remove)) return TRUE;
    ThreadQueue& queue = OwnQueue();
    // WM_QUIT obeys the number filter: a range of 0x0200 to 0x020E leaves it pending. A filter for
    // a particular window hides it as well.
    const bool quitWanted = (!filterMin && !filterMax) || (filterMin <= WM_QUIT && WM_QUIT <= filterMax);
    const std::lock_guard guard(queue.lock);
    if (!queue.quitPosted || !quitWanted || (hWnd && hWnd != HWND_THREAD_MESSAGES)) return FALSE;
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, GetTickCount(), POINT{0, 0}};
    // A look without PM_REMOVE leaves the flag set, so the next call reports WM_QUIT again.
    if (remove) queue.quitPosted = false;
    return TRUE;
}

BOOL GetMessageW(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax) {
    // -1 counts as true in a plain loop condition, so callers that may pass null should test for a
    // result above 0.
    if (!msg) return -1;
    while (!PeekMessageW(msg, hWnd, filterMin, filterMax, PM_REMOVE)) WaitForWork();
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WaitMessage() {
    WaitForWork();
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
    // Characters come with Qt's key events, which the layer turns into
    // WM_CHAR itself; there is nothing to add here.
    return msg && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) ? TRUE : FALSE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        // Only the procedure of a live timer is called, never an arbitrary
        // address that came with a posted message.
        if (!IsTimerProcedure(msg->hwnd, msg->wParam, msg->lParam)) return 0;
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    const WindowPointer record = FindWindowRecord(msg->hwnd);
    // A procedure runs only on its window's thread; a message for another thread's window, or for
    // none, is dropped with 0.
    if (!record || record->threadId != GetCurrentThreadId()) return 0;
    // Calls the procedure without CallProcedure, so posted messages do not reach the sent-message
    // hooks.
    return CallWindowProcW(record->procedure, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL InSendMessage() { return ThreadState().sentFromOtherThread > 0 ? TRUE : FALSE; }

UINT RegisterWindowMessageW(const wchar_t* name) {
    if (!name || !*name) return 0;
    struct NoCaseLess {
        bool operator()(const std::wstring& a, const std::wstring& b) const {
            return tresk::text::CompareNoCase(a, b) < 0;
        }
    };
    static std::mutex lock;
    static auto* names = new std::map<std::wstring, UINT, NoCaseLess>;
    const std::lock_guard guard(lock);
    const auto found = names->find(name);
    if (found != names->end()) return found->second;
    // Names are never removed, so the map's size is the next free offset: the first name gets
    // 0xC000, the second 0xC001. After 16384 names the range is used up and new names get 0.
    const UINT number = 0xC000 + static_cast<UINT>(names->size());
    if (number > 0xFFFF) return 0;
    names->emplace(name, number);
    return number;
}

// Offers a message to the windows up to its top-level window, then to the main window, and last to
// the dialog keys. The first to take it ends the search; a thread message without a window is
// offered to none.
BOOL AfxPreTranslateMessage(MSG* msg) {
    if (!msg || !msg->hwnd) return FALSE;
    const HWND top = GetAncestor(msg->hwnd, GA_ROOT);
    if (CWnd::WalkPreTranslateTree(top, msg)) return TRUE;
    CWnd* mainWindow = AfxGetMainWnd();
    // The main window is skipped when it is the top-level window itself, as the walk above started
    // from the same `top`.
    if (mainWindow && mainWindow->m_hWnd != top && mainWindow->PreTranslateMessage(msg)) return TRUE;
    // A dialog without a CWnd still gets its dialog keys.
    if (!CWnd::FromHandlePermanent(top) && IsDialogWindow(top)) return IsDialogMessageW(top, msg);
    return FALSE;
}
