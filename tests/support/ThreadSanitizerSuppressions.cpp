// What ThreadSanitizer must not report in the tests. Qt's event queue hands
// an event from the thread that posts it to the one that takes it under
// Qt's own futex-based locks, which the runtime cannot see in Qt's
// uninstrumented libraries; so the wake-up event the window layer posts
// from another thread looks like a race when the interface thread reads it.
// The same holds for a call queued to the interface thread (the wait cursor
// of a worker's transfer): the call is made on the worker and freed with
// its event on the interface thread.
//
// Qt's painting hands pieces of its work to threads of its own pool (a
// modal dialog painting while a worker runs starts them), again under locks
// the runtime cannot see: the memory those threads copy and free inside Qt
// looks raced. Those threads allocate and free through GLib, whose
// uninstrumented memory caches hand a block freed by one pool thread to the
// next that asks, which also looks raced.
extern "C" const char* __tsan_default_suppressions() {
    return "race:tresk::ui::WakeInterfaceThread\n"
           "race:QMetaCallEvent::~QMetaCallEvent\n"
           "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libglib-2.0.so.0\n";
}
