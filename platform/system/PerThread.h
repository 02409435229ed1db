// PerThread<T>: one T for each thread that asks for it, made on the thread's
// first use and destroyed when the thread ends. Internal to the library.
//
// The objects hang on a thread key rather than on thread_local objects: a
// thread_local object with a destructor would keep the library from being
// unloaded while the thread that made it lives.
#pragma once

#include <pthread.h>

namespace tresk::threads {

template <typename T>
class PerThread {
public:
    PerThread() : m_ready(pthread_key_create(&m_key, &DestroyObject) == 0) {}
    // The calling thread's object goes with the key; threads that ended
    // before took theirs along.
    ~PerThread() {
        if (!m_ready) return;
        m_ready = false;
        delete static_cast<T*>(pthread_getspecific(m_key));
        pthread_key_delete(m_key);
    }
    PerThread(const PerThread&) = delete;
    PerThread& operator=(const PerThread&) = delete;

    // The calling thread's object; null only when no thread key could be had.
    T* ForThisThread() {
        if (!m_ready) return nullptr;
        if (auto* object = static_cast<T*>(pthread_getspecific(m_key))) return object;
        auto* object = new T;
        if (pthread_setspecific(m_key, object) != 0) {
            delete object;
            return nullptr;
        }
        return object;
    }

private:
    static void DestroyObject(void* object) { delete static_cast<T*>(object); }

    pthread_key_t m_key{};
    bool m_ready;
};

}  // namespace tresk::threads
