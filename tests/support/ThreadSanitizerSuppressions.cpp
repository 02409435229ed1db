// What ThreadSanitizer must not report in the tests. Qt's event queue hands
// an event from the thread that posts it to the one that takes it under
// Qt's own futex-based locks, which the runtime cannot see in Qt's
// uninstrumented libraries; so the wake-up event the window layer posts
// from another thread looks like a race when the interface thread reads it.
extern "C" const char* __tsan_default_suppressions() { return "race:tresk::ui::WakeInterfaceThread\n"; }
