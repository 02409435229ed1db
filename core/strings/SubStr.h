// CKovSubStr writes separated-field records field by field and reads them back;
// kovSubStrUtil offers the same operations on a shared instance of each thread.
#pragma once

#include <cstddef>
#include <string_view>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedLists.h>
#include <tresk/platform/base/Types.h>

namespace tresk::records {

// The most characters a record holds; a longer one is cut there.
inline constexpr std::size_t kMaxRecordLength = 1048575;

}  // namespace tresk::records

// Record format: every field is followed by the separator (the last one is
// removed when the record is finished); inside a field ':' is stored as U+00AE
// whatever the separator is, CR as "&r" and LF as "&n".
class TRESK_API CKovSubStr {
public:
    constexpr CKovSubStr()
        : m_writeBuffer(nullptr),
          m_readCursor(nullptr),
          m_writePosition(nullptr),
          m_separatorChar(L':'),
          m_separatorString(nullptr),
          m_separatorLength(0) {}

    // Writing. AddInit starts a record in the calling thread's write buffer,
    // which holds tresk::records::kMaxRecordLength characters. A
    // separator string is kept by pointer and must outlive the record.
    void AddInit(wchar_t separator);
    void AddInit(const wchar_t* separator);
    void Add(const wchar_t* text);
    void Add(int value);
    void Add(unsigned int value);
    // Written as 32-bit numbers, as the record format stores them.
    void Add(const long& value);
    void Add(const unsigned long& value);
    void Add(const float& value);
    void Add(const double& value);
    void AddEnd(CString& out);

    // Reading. The text is walked in place and must stay alive and unchanged
    // while it is read. Every Get returns whether another field follows.
    bool GetInit(const wchar_t* text, wchar_t separator);
    bool GetInit(const wchar_t* text, const wchar_t* separator);
    bool Get(CString& field, bool clearAtEnd);
    bool Get(CString& field);
    // With `storeEmpty` false an empty field leaves the variable unchanged.
    // Doubles read a decimal comma as a point and are rounded to ten decimals;
    // magnitudes from 1.79769e308 on (the text of DBL_MAX) read as DBL_MAX.
    bool Get(int& value, bool storeEmpty);
    bool Get(unsigned int& value, bool storeEmpty);
    bool Get(long& value, bool storeEmpty);
    bool Get(unsigned long& value, bool storeEmpty);
    bool Get(float& value, bool storeEmpty);
    bool Get(double& value, bool storeEmpty);
    bool Get(bool& value, bool storeEmpty);

    wchar_t getSeparatorChar() const;
    const wchar_t* getSeparatorString() const;

    static void setSubstrReadRawTrData(bool raw);
    // When false, a leading U+2248 of a field is dropped while reading.
    static bool bSubstrReadRawTrData;

private:
    std::wstring_view Separator() const;
    void StartRecord();
    void AppendField(std::wstring_view text);
    bool NextRawField(std::wstring_view& raw, bool& escaped, bool& more);
    bool NextPlainNumber(std::wstring_view& raw, bool& more);
    template <typename Store>
    bool GetNumber(bool storeEmpty, Store store);

    wchar_t* m_writeBuffer;
    const wchar_t* m_readCursor;
    wchar_t* m_writePosition;
    wchar_t m_separatorChar;
    const wchar_t* m_separatorString;
    UINT m_separatorLength;
};

// The text of a field as a record stores it (see above), its escapes undone.
CString UnescapeRecordField(std::wstring_view stored);

// The operations of CKovSubStr as static functions on a shared instance.
// Each thread has an instance of its own, so threads that build and read
// records through these functions never disturb each other.
class TRESK_API kovSubStrUtil {
public:
    virtual void preventInstances() = 0;

    static constinit thread_local CKovSubStr stKovSubtstr;

    static void AddInit(wchar_t separator);
    static void AddInit(const wchar_t* separator);
    static void Add(const wchar_t* text);
    static void Add(int value);
    static void Add(unsigned int value);
    static void Add(const long& value);
    static void Add(const unsigned long& value);
    static void Add(const float& value);
    static void Add(const double& value);
    static void AddEnd(CString& out);

    static bool GetInit(const wchar_t* text, wchar_t separator);
    static bool GetInit(const wchar_t* text, const wchar_t* separator);
    static bool Get(CString& field);
    static bool Get(int& value, bool storeEmpty);
    static bool Get(unsigned int& value, bool storeEmpty);
    static bool Get(long& value, bool storeEmpty);
    static bool Get(unsigned long& value, bool storeEmpty);
    static bool Get(float& value, bool storeEmpty);
    static bool Get(double& value, bool storeEmpty);
    static bool Get(bool& value, bool storeEmpty);

    static wchar_t getSeparatorChar();
    static const wchar_t* getSeparatorString();
    static void setSubstrReadRawTrData(bool raw);

    // kovStrUtil::readStringlistFromFile without scrambling.
    static bool readStringlistFromFile(CStringList& lines, const CString& path, unsigned int codePage);
};
