// Watching a file descriptor from the interface thread's event loop: a
// callback runs on that thread whenever the descriptor has data (or an end)
// to read, while the thread waits for messages. Internal to the library.
#pragma once

#include <functional>
#include <memory>

namespace tresk::ui {

class DescriptorWatch {
public:
    // Watches `descriptor` (which the caller keeps open and owns) from the
    // calling thread, which must be able to make windows; otherwise the watch
    // is inactive.
    DescriptorWatch(int descriptor, std::function<void()> onReadable);
    ~DescriptorWatch();
    DescriptorWatch(const DescriptorWatch&) = delete;
    DescriptorWatch& operator=(const DescriptorWatch&) = delete;

    bool IsActive() const;

private:
    struct Notifier;
    std::unique_ptr<Notifier> m_notifier;
};

}  // namespace tresk::ui
