// CMemFile: the buffer is malloc'd, so that Detach can hand it to a caller who
// frees it.
#include <tresk/platform/system/MemFile.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <tresk/platform/base/Exceptions.h>

// Keeps a malloc'd buffer with a length, a capacity and a position, where the length never exceeds
// the capacity but the position may lie beyond the length after a Seek. Write and SetLength call
// Reserve before they change content or length, so a failed growth leaves the file as it was.
// Close and the destructor free whatever Detach gives up.
CMemFile::CMemFile(UINT nGrowBytes) : m_growBytes(std::max<std::size_t>(nGrowBytes, 1)) {}

CMemFile::~CMemFile() { Close(); }

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    if (!lpBuf || m_position >= m_length) return 0;
    // The test above has ruled out a position at or past the end, so this unsigned subtraction
    // cannot wrap.
    const std::size_t count = std::min<std::size_t>(nCount, m_length - m_position);
    std::memcpy(lpBuf, m_buffer + m_position, count);
    m_position += count;
    return static_cast<UINT>(count);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
    if (!lpBuf || nCount == 0) return;
    if (m_position > std::numeric_limits<std::size_t>::max() - nCount) AfxThrowMemoryException();
    const std::size_t newEnd = m_position + nCount;
    Reserve(newEnd);
    // With length 4 and position 10, writing 3 bytes zeroes bytes 4 to 9, fills 10 to 12 and makes
    // the length 13.
    if (m_position > m_length) std::memset(m_buffer + m_length, 0, m_position - m_length);
    std::memcpy(m_buffer + m_position, lpBuf, nCount);
    m_position = newEnd;
    m_length = std::max(m_length, newEnd);
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
    long long origin = 0;
    switch (nFrom) {
    case begin: origin = 0; break;
    case current: origin = static_cast<long long>(m_position); break;
    case end: origin = static_cast<long long>(m_length); break;
    default: AfxThrowInvalidArgException();
    }
    long long target = 0;
    if (__builtin_add_overflow(origin, lOff, &target) || target < 0) AfxThrowInvalidArgException();
    m_position = static_cast<std::size_t>(target);
    return m_position;
}

void CMemFile::SeekToBegin() { m_position = 0; }

ULONGLONG CMemFile::SeekToEnd() { return m_position = m_length; }

ULONGLONG CMemFile::GetPosition() const { return m_position; }

ULONGLONG CMemFile::GetLength() const { return m_length; }

void CMemFile::SetLength(ULONGLONG dwNewLen) {
    if (dwNewLen > std::numeric_limits<std::size_t>::max()) AfxThrowMemoryException();
    const auto length = static_cast<std::size_t>(dwNewLen);
    if (length > m_length) {
        Reserve(length);
        std::memset(m_buffer + m_length, 0, length - m_length);
    }
    // Shortening keeps the capacity, so growing again within it needs no allocation.
    m_length = length;
    m_position = std::min(m_position, m_length);
}

void CMemFile::Close() {
    std::free(Detach());
}

BYTE* CMemFile::Detach() {
    BYTE* buffer = m_buffer;
    m_buffer = nullptr;
    // The growth step is kept, so the object can be written again and then starts a new buffer.
    m_capacity = m_length = m_position = 0;
    return buffer;
}

void CMemFile::Reserve(std::size_t size) {
    if (size <= m_capacity) return;
    constexpr std::size_t kLargest = std::numeric_limits<std::size_t>::max();
    // At least doubling, so that many small writes cost linear time; then up
    // to a whole number of growth steps.
    std::size_t capacity = std::max(size, m_capacity <= kLargest / 2 ? m_capacity * 2 : size);
    // The constructor keeps the step at 1 or more, so this never divides by zero. With step 1024,
    // capacity 1024 and size 3000, the remainder is 952 and 72 more bytes give 3072.
    const std::size_t rest = capacity % m_growBytes;
    if (rest != 0 && capacity <= kLargest - (m_growBytes - rest)) capacity += m_growBytes - rest;
    // The result goes to a local first: when realloc fails, the old block is still valid and
    // m_buffer must go on owning it.
    auto* buffer = static_cast<BYTE*>(std::realloc(m_buffer, capacity));
    if (!buffer) AfxThrowMemoryException();
    m_buffer = buffer;
    m_capacity = capacity;
}
