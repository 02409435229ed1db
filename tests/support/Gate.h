// A gate that threads wait at until the test opens it, and a count of the
// threads that arrived, so tests order threads without sleeping.
#pragma once

#include <condition_variable>
#include <mutex>

namespace tresk::testing {

class Gate {
public:
    // Counts the caller as arrived and waits until the gate is open.
    void Pass() {
        std::unique_lock guard(m_lock);
        ++m_arrived;
        m_changed.notify_all();
        m_changed.wait(guard, [this] { return m_open; });
    }
    void Open() {
        const std::lock_guard guard(m_lock);
        m_open = true;
        m_changed.notify_all();
    }
    // Waits until `count` threads have arrived.
    void AwaitArrivals(int count) {
        std::unique_lock guard(m_lock);
        m_changed.wait(guard, [&] { return m_arrived >= count; });
    }
    int Arrived() {
        const std::lock_guard guard(m_lock);
        return m_arrived;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_open = false;
    int m_arrived = 0;
};

}  // namespace tresk::testing
