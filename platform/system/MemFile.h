// CMemFile: a file that lives in memory. It reads and writes at a position,
// grows as it is written and hands its buffer over on request.
#pragma once

#include <cstddef>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Object.h>
#include <tresk/platform/base/Types.h>

class TRESK_API CMemFile : public CObject {
public:
    // Where Seek counts from.
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    // The buffer grows in steps of at least `nGrowBytes`.
    explicit CMemFile(UINT nGrowBytes = 1024);
    ~CMemFile() override;

    // Copies up to `nCount` bytes from the position on and moves past them;
    // the number copied, 0 at the end.
    UINT Read(void* lpBuf, UINT nCount);
    // Writes at the position and moves past what it wrote. Writing after the
    // end fills the gap with zero bytes. Throws CMemoryException when the
    // buffer cannot grow.
    void Write(const void* lpBuf, UINT nCount);
    // Moves the position; it may lie after the end. A position before the
    // start or an unknown `nFrom` throws CInvalidArgException and leaves
    // the position. Returns the new position.
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin();
    ULONGLONG SeekToEnd();
    ULONGLONG GetPosition() const;
    ULONGLONG GetLength() const;
    // Cuts the file or lengthens it with zero bytes; a position after the
    // new end moves to it.
    void SetLength(ULONGLONG dwNewLen);
    void Flush() {}
    // Frees the buffer: the file is empty.
    void Close();
    // Hands the buffer over (null for a file that never held a byte); the
    // caller frees it with free(). The file is empty afterwards.
    BYTE* Detach();

private:
    // Makes room for `size` bytes.
    void Reserve(std::size_t size);

    std::size_t m_growBytes;
    BYTE* m_buffer = nullptr;
    std::size_t m_capacity = 0;
    std::size_t m_length = 0;
    std::size_t m_position = 0;
};
