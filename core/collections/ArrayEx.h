// CArrayEx: the library's extension of CArray: search with a comparator,
// index test, joining into a text, splitting a text, and an emptying that
// keeps the array's storage for the next fill.
#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <type_traits>

#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArrayEx : public CArray<TYPE, ARG_TYPE> {
    using Base = CArray<TYPE, ARG_TYPE>;

public:
    // The index of the first element from `start` on (towards 0 when
    // `backwards`) for which comparator(element, value) holds; -1 when there
    // is none or `start` is not a valid index. Without a comparator, or with
    // a null one, elements are compared with ==.
    template <typename Comparator = std::equal_to<>>
    INT_PTR Find(ARG_TYPE value, Comparator comparator = {}, INT_PTR start = 0, BOOL backwards = FALSE) const {
        const INT_PTR step = backwards ? -1 : 1;
        for (INT_PTR index = start; IsValidIndex(index); index += step) {
            if (Matches(comparator, this->GetData()[index], value)) return index;
        }
        return -1;
    }

    BOOL IsValidIndex(INT_PTR index) const { return index >= 0 && index < this->GetSize(); }

    // As CArray::SetSize, except that emptying a non-empty array keeps its
    // storage: it is sized to one element, which is then removed.
    void SetSize(INT_PTR size, INT_PTR growBy = -1) {
        if (size == 0 && this->GetSize() > 0) {
            Base::SetSize(1, growBy);
            Base::RemoveAt(0);
            return;
        }
        Base::SetSize(size, growBy);
    }

    // The texts of all elements in order, with `separator` between them.
    template <typename ElementToText>
        requires std::invocable<ElementToText&, const TYPE&>
    CString Join(const wchar_t* separator, ElementToText toText) const {
        CString joined;
        for (INT_PTR index = 0; index < this->GetSize(); ++index) {
            if (index > 0) joined += separator;
            joined += toText(this->GetData()[index]);
        }
        return joined;
    }

    // Empties the array (releasing its storage) and appends the pieces of
    // `text` between occurrences of `separator`: 'a;b' gives 'a', 'b', ';a'
    // gives '', 'a', 'a;' gives only 'a'. Returns the new size; 0 for a null
    // or empty separator.
    int Split(const CString& text, const wchar_t* separator)
        requires std::same_as<TYPE, CString>
    {
        // Copies first: the arguments may be elements of this array.
        const CString source(text);
        const CString delimiter(separator);
        Base::RemoveAll();
        if (delimiter.IsEmpty()) return 0;
        for (int position = 0; position < source.GetLength();) {
            const int hit = source.Find(delimiter, position);
            if (hit < 0) {
                this->Add(source.Mid(position));
                break;
            }
            this->Add(source.Mid(position, hit - position));
            position = hit + delimiter.GetLength();
        }
        return static_cast<int>(this->GetSize());
    }

    // Removes every element equal to `value` (exact comparison).
    void RemoveAllOf(ARG_TYPE value)
        requires std::same_as<TYPE, CString>
    {
        const CString target(value);
        TYPE* first = this->GetData();
        TYPE* last = first + this->GetSize();
        TYPE* kept = std::remove(first, last, target);
        Base::RemoveAt(kept - first, last - kept);
    }

private:
    template <typename Comparator>
    static bool Matches(Comparator& comparator, const TYPE& element, ARG_TYPE value) {
        if constexpr (std::is_null_pointer_v<Comparator>) {
            return element == value;
        } else if constexpr (std::is_pointer_v<Comparator>) {
            return comparator ? static_cast<bool>(comparator(element, value)) : element == value;
        } else {
            return static_cast<bool>(comparator(element, value));
        }
    }
};
