// Owns one open Linux file descriptor and closes it.
#pragma once

#include <unistd.h>

#include <utility>

namespace tresk::files {

// Holds one descriptor number, with -1 standing for none, and closes it when the object is
// destroyed or assigned over. A move passes the number on and leaves -1 behind, so the moved-from
// object has nothing left to close.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : m_descriptor(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            Reset();
            m_descriptor = std::exchange(other.m_descriptor, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Reset(); }

    bool IsOpen() const { return m_descriptor >= 0; }
    int Get() const { return m_descriptor; }
    // Closes the descriptor; false when closing reported an error.
    [[nodiscard]] bool Close() {
        // The member is cleared before closing, so the destructor cannot close the number again
        // after an error; Linux may by then have given it to another file.
        const int descriptor = std::exchange(m_descriptor, -1);
        return descriptor < 0 || ::close(descriptor) == 0;
    }

private:
    void Reset() {
        if (m_descriptor >= 0) ::close(m_descriptor);
        m_descriptor = -1;
    }

    int m_descriptor = -1;
};

}  // namespace tresk::files
