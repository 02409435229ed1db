// kovWaitCursor: a count of living objects and the framework's wait cursor
// while it shows, both behind one lock, in which the cursor is also begun
// and ended.
#include <tresk/dialogs/utilities/WaitCursor.h>

#include <memory>
#include <mutex>

#include <tresk/platform/ui/window/WaitCursor.h>

namespace {

struct WaitCursorState {
    std::mutex lock;
    int count = 0;
    std::unique_ptr<CWaitCursor> cursor;
};

WaitCursorState& State() {
    static auto* state = new WaitCursorState;
    return *state;
}

}  // namespace

kovWaitCursor::kovWaitCursor() {
    auto& state = State();
    const std::lock_guard guard(state.lock);
    if (state.count == 0) state.cursor = std::make_unique<CWaitCursor>();
    ++state.count;
}

kovWaitCursor::~kovWaitCursor() {
    auto& state = State();
    const std::lock_guard guard(state.lock);
    if (state.count-- == 1) state.cursor.reset();
}

bool kovWaitCursor::isWaitCursorActive() {
    auto& state = State();
    const std::lock_guard guard(state.lock);
    return state.count > 0;
}

void kovWaitCursor::suspendWaitCursor() {
    auto& state = State();
    const std::lock_guard guard(state.lock);
    if (state.count > 0) state.cursor.reset();
}

void kovWaitCursor::restoreWaitCursor() {
    auto& state = State();
    const std::lock_guard guard(state.lock);
    if (state.count >= 1 && !state.cursor) state.cursor = std::make_unique<CWaitCursor>();
}
