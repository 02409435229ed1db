// The project tree's field separator, between an attribute's name and value
// and between the sub-fields of a value: ':' unless a reader of the calling
// thread has set another for the time of its read. Internal to the library.
#pragma once

namespace tresk::projecttree {

wchar_t FieldSeparator();

// Sets the calling thread's separator for its lifetime.
class ScopedFieldSeparator {
public:
    explicit ScopedFieldSeparator(wchar_t separator);
    ~ScopedFieldSeparator();
    ScopedFieldSeparator(const ScopedFieldSeparator&) = delete;
    ScopedFieldSeparator& operator=(const ScopedFieldSeparator&) = delete;

private:
    wchar_t m_previous;
};

}  // namespace tresk::projecttree
