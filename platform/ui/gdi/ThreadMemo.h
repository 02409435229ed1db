// ThreadMemo<Value>: values made from a text key once on each thread and
// given again for the same key, so that what drawing asks for again and
// again (the Qt font of a LOGFONT, a word laid out in a font) is made once.
// A memo that reaches its limit starts afresh. Values are per thread, since
// Qt's fonts and layouts are not shared between threads. Internal to the
// window layer.
#pragma once

#include <QString>

#include <cstddef>
#include <unordered_map>

#include <tresk/platform/system/PerThread.h>

namespace tresk::ui {

template <typename Value>
class ThreadMemo {
public:
    explicit ThreadMemo(std::size_t limit) : m_limit(limit) {}
    ThreadMemo(const ThreadMemo&) = delete;
    ThreadMemo& operator=(const ThreadMemo&) = delete;

    // The value of the key, made by `make()` when this thread has none.
    template <typename Make>
    Value Get(const QString& key, Make make) {
        auto* values = m_values.ForThisThread();
        if (!values) return make();
        if (const auto found = values->find(key); found != values->end()) return found->second;
        if (values->size() >= m_limit) values->clear();
        return values->emplace(key, make()).first->second;
    }

private:
    std::size_t m_limit;
    threads::PerThread<std::unordered_map<QString, Value>> m_values;
};

// The bytes of a plain structure as a key.
template <typename T>
QString KeyOf(const T& value) {
    static_assert(sizeof(T) % sizeof(char16_t) == 0);
    return QString(reinterpret_cast<const QChar*>(&value), sizeof(T) / sizeof(char16_t));
}

}  // namespace tresk::ui
