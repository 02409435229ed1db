// CString and CStringA: the framework's string classes. CString holds Unicode
// code points (wchar_t is 32 bits), CStringA narrow texts in the ANSI code
// page. Positions and lengths are in characters and are `int`, as in the
// framework; out-of-range arguments are clamped the way the framework clamps
// them, and GetAt/SetAt with a bad index throw CInvalidArgException.
#pragma once

#include <algorithm>
#include <compare>
#include <string>
#include <string_view>

#include <tresk/platform/base/Characters.h>
#include <tresk/platform/base/Exceptions.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/FormatArgument.h>
#include <tresk/platform/base/Formatter.h>
#include <tresk/platform/base/Types.h>

// Wraps a std::basic_string in an interface with int positions that takes null character pointers
// as empty text. Outside text enters through the constructors, Empty_ or ViewOf, while text of the
// other width first passes through Convert and the two ANSI helpers. Extraction returns new
// strings, whereas the changing methods work on m_text in place and hand back the string, its new
// length or a count. A caller that writes through GetBuffer must call ReleaseBuffer afterwards,
// because the length is not settled until then.
template <typename T>
class CStringT;

using CString = CStringT<wchar_t>;
using CStringW = CStringT<wchar_t>;
using CStringA = CStringT<char>;

namespace tresk::detail {
// Conversions between the two widths through the ANSI code page.
TRESK_API std::wstring WidenAnsi(std::string_view bytes);
// Both conversions are defined in String.cpp, which keeps the code page header out of this one.
TRESK_API std::string NarrowAnsi(std::wstring_view text);

}  // namespace tresk::detail

namespace tresk::format {
// Must stand before the class: the using-declaration in AppendFormat brings in only overloads
// already declared, and argument-dependent lookup for a CStringT searches the global namespace,
// not tresk::format.
Argument MakeArgument(const CStringT<wchar_t>& text);
Argument MakeArgument(const CStringT<char>& text);
}  // namespace tresk::format

template <typename T>
class CStringT {
public:
    using XCHAR = T;
    using PXSTR = T*;
    using PCXSTR = const T*;
    using YCHAR = std::conditional_t<std::is_same_v<T, wchar_t>, char, wchar_t>;
    using PCYSTR = const YCHAR*;

    CStringT() = default;
    CStringT(const CStringT&) = default;
    CStringT(CStringT&&) noexcept = default;
    CStringT(PCXSTR text) : m_text(text ? text : Empty_()) {}
    // Copies exactly `length` characters without looking for a terminator, so that many must be
    // readable and embedded zeros are kept. A null pointer or a length of 0 or less gives an empty
    // text.
    CStringT(PCXSTR text, int length) : m_text(text ? text : Empty_(), text && length > 0 ? length : 0) {}
    // Explicit, so a lone character never turns into a string unasked. A repeat of 0 or less gives
    // an empty text.
    explicit CStringT(T c, int repeat = 1) : m_text(repeat > 0 ? repeat : 0, c) {}
    CStringT(std::basic_string_view<T> text) : m_text(text) {}
    // A text of the other width, converted through the ANSI code page.
    CStringT(PCYSTR text) : m_text(Convert(std::basic_string_view<YCHAR>(text ? text : OtherEmpty_()))) {}
    CStringT(const CStringT<YCHAR>& text) : m_text(Convert(text.View())) {}
    ~CStringT() = default;

    CStringT& operator=(const CStringT&) = default;
    CStringT& operator=(CStringT&&) noexcept = default;
    CStringT& operator=(PCXSTR text) {
        m_text.assign(text ? text : Empty_());
        return *this;
    }
    // The result has length 1 even for the zero character.
    CStringT& operator=(T c) {
        m_text.assign(1, c);
        return *this;
    }
    CStringT& operator=(PCYSTR text) { return *this = CStringT(text); }
    CStringT& operator=(const CStringT<YCHAR>& text) { return *this = CStringT(text); }

    CStringT& operator+=(const CStringT& text) {
        m_text += text.m_text;
        return *this;
    }
    // The null test is needed because std::basic_string must not be given a null pointer; null
    // appends nothing.
    CStringT& operator+=(PCXSTR text) {
        if (text) m_text += text;
        return *this;
    }
    CStringT& operator+=(T c) {
        m_text += c;
        return *this;
    }
    CStringT& operator+=(PCYSTR text) { return *this += CStringT(text); }

    // Access
    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    // The pointer refers to this string's own storage and goes stale once the text is changed or
    // the string destroyed.
    operator PCXSTR() const { return m_text.c_str(); }
    PCXSTR GetString() const { return m_text.c_str(); }
    std::basic_string_view<T> View() const { return m_text; }
    const std::basic_string<T>& Str() const { return m_text; }

    T GetAt(int index) const {
        // An index equal to the length is accepted and reads the terminator; SetAt refuses it,
        // since the terminator must not be overwritten.
        if (index < 0 || index > GetLength()) AfxThrowInvalidArgException();
        return m_text.c_str()[index];
    }
    T operator[](int index) const { return GetAt(index); }
    void SetAt(int index, T c) {
        if (index < 0 || index >= GetLength()) AfxThrowInvalidArgException();
        m_text[index] = c;
    }

    void SetString(PCXSTR text) { *this = text; }
    // The temporary is complete before the assignment, so `text` may point into this very string.
    void SetString(PCXSTR text, int length) { *this = CStringT(text, length); }
    void Append(PCXSTR text) { *this += text; }
    void Append(PCXSTR text, int length) {
        if (text && length > 0) m_text.append(text, length);
    }
    void Append(const CStringT& text) { *this += text; }
    void AppendChar(T c) { m_text += c; }

    // The writable buffer. GetBuffer(n) gives room for at least n characters
    // and a terminator; ReleaseBuffer(-1) takes the length up to the first
    // terminator written.
    PXSTR GetBuffer() { return m_text.data(); }
    PXSTR GetBuffer(int minLength) {
        // Growing fills the new room with zero characters, which is how ReleaseBuffer(-1) finds
        // the end of what was written. With "ab", GetBuffer(10) makes the length 10; writing
        // "hello" and releasing brings it to 5. A smaller request never shortens the text.
        if (minLength > GetLength()) m_text.resize(minLength);
        return m_text.data();
    }
    PXSTR GetBufferSetLength(int length) {
        // Sets the length at once, cutting the text or padding it with zero characters, so no
        // release is needed if all of it is filled.
        m_text.resize(length > 0 ? length : 0);
        return m_text.data();
    }
    void ReleaseBuffer(int newLength = -1) {
        if (newLength < 0) newLength = static_cast<int>(std::char_traits<T>::length(m_text.c_str()));
        // The minimum means releasing can only shorten: a length beyond the current one is ignored
        // instead of padding the text.
        m_text.resize(std::min(newLength, GetLength()));
    }
    void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength); }
    void Preallocate(int length) {
        if (length > 0) m_text.reserve(length);
    }
    void FreeExtra() { m_text.shrink_to_fit(); }
    int GetAllocLength() const { return static_cast<int>(m_text.capacity()); }

    // Comparison
    int Compare(PCXSTR text) const { return Sign(View().compare(ViewOf(text))); }
    int CompareNoCase(PCXSTR text) const { return tresk::text::CompareNoCase(View(), ViewOf(text)); }
    // Gives the same order as Compare, by character value; no locale rules apply.
    int Collate(PCXSTR text) const { return Compare(text); }
    int CollateNoCase(PCXSTR text) const { return CompareNoCase(text); }

    // Extraction
    CStringT Mid(int first) const { return Mid(first, GetLength()); }
    CStringT Mid(int first, int count) const {
        // `first` has to be clamped before `count`, whose upper bound depends on it and would
        // otherwise go negative. For "hello", Mid(3, 10) takes 2 characters and gives "lo";
        // Mid(-2, 2) starts at 0 and gives "he".
        first = std::clamp(first, 0, GetLength());
        count = std::clamp(count, 0, GetLength() - first);
        return CStringT(m_text.substr(first, count));
    }
    CStringT Left(int count) const { return CStringT(m_text.substr(0, std::clamp(count, 0, GetLength()))); }
    CStringT Right(int count) const {
        count = std::clamp(count, 0, GetLength());
        return CStringT(m_text.substr(GetLength() - count));
    }
    CStringT SpanIncluding(PCXSTR set) const {
        // Not found means every character belongs to the set, so the whole text is returned. An
        // empty or null set stops at position 0 and gives an empty result.
        const auto end = m_text.find_first_not_of(ViewOf(set));
        return Left(end == npos ? GetLength() : static_cast<int>(end));
    }
    CStringT SpanExcluding(PCXSTR set) const {
        // Here an empty or null set matches nothing, so the whole text comes back.
        const auto end = m_text.find_first_of(ViewOf(set));
        return Left(end == npos ? GetLength() : static_cast<int>(end));
    }

    // Search; -1 when not found or when `start` lies beyond the text.
    int Find(T c, int start = 0) const {
        if (start < 0 || start >= GetLength()) return -1;
        return Position(m_text.find(c, start));
    }
    int Find(PCXSTR text, int start = 0) const {
        // Unlike the character search, a start equal to the length is allowed, because an empty
        // text is found there: searching "abc" for "" from 3 gives 3.
        if (!text || start < 0 || start > GetLength()) return -1;
        return Position(m_text.find(text, start));
    }
    int ReverseFind(T c) const { return Position(m_text.rfind(c)); }
    int FindOneOf(PCXSTR set) const { return Position(m_text.find_first_of(ViewOf(set))); }

    // Changes
    CStringT& MakeUpper() {
        for (T& c : m_text) c = tresk::text::ToUpper(c);
        return *this;
    }
    CStringT& MakeLower() {
        for (T& c : m_text) c = tresk::text::ToLower(c);
        return *this;
    }
    CStringT& MakeReverse() {
        std::reverse(m_text.begin(), m_text.end());
        return *this;
    }
    // As in the framework, replacing a character by itself counts nothing.
    int Replace(T oldChar, T newChar) {
        if (oldChar == newChar) return 0;
        int count = 0;
        for (T& c : m_text) {
            if (c == oldChar) {
                c = newChar;
                ++count;
            }
        }
        return count;
    }
    int Replace(PCXSTR oldText, PCXSTR newText) {
        const auto from = ViewOf(oldText);
        // An empty pattern would match at every position without moving forward, and the loop
        // would not end.
        if (from.empty()) return 0;
        const auto to = ViewOf(newText);
        // The result is built apart from m_text, so inserted text is not searched again and both
        // arguments may point into this string. Replacing "aa" by "b" in "aaa" hits at 0, resumes
        // at 2, finds no more, and appends the tail "a", giving "ba" and a count of 1.
        std::basic_string<T> result;
        int count = 0;
        std::size_t position = 0;
        for (std::size_t hit; (hit = m_text.find(from, position)) != npos; position = hit + from.size()) {
            result.append(m_text, position, hit - position).append(to);
            ++count;
        }
        if (count == 0) return 0;
        result.append(m_text, position);
        m_text.swap(result);
        return count;
    }
    int Remove(T c) {
        const auto before = m_text.size();
        std::erase(m_text, c);
        return static_cast<int>(before - m_text.size());
    }
    int Insert(int index, T c) { return Insert(index, CStringT(c)); }
    int Insert(int index, PCXSTR text) {
        // A negative index inserts at the front and one beyond the end appends; a null text
        // inserts nothing.
        m_text.insert(std::clamp(index, 0, GetLength()), ViewOf(text));
        return GetLength();
    }
    int Delete(int index, int count = 1) {
        if (index < 0) index = 0;
        // The count is cut to what remains: Delete(3, 10) on "hello" erases 2 characters and
        // returns 3. A count of 0 or less changes nothing.
        if (count > 0 && index < GetLength()) m_text.erase(index, std::min(count, GetLength() - index));
        return GetLength();
    }

    // Trimming: without an argument white space, else the given character or
    // any character of the given set.
    CStringT& TrimLeft() { return EraseLeadingWhile([](T c) { return tresk::text::IsSpace(c); }); }
    CStringT& TrimLeft(T target) { return EraseLeadingWhile([target](T c) { return c == target; }); }
    CStringT& TrimLeft(PCXSTR set) { return EraseLeadingWhile(InSet(set)); }
    CStringT& TrimRight() { return EraseTrailingWhile([](T c) { return tresk::text::IsSpace(c); }); }
    CStringT& TrimRight(T target) { return EraseTrailingWhile([target](T c) { return c == target; }); }
    CStringT& TrimRight(PCXSTR set) { return EraseTrailingWhile(InSet(set)); }
    // Cutting the end first leaves fewer characters for TrimLeft to shift.
    CStringT& Trim() { return TrimRight().TrimLeft(); }
    CStringT& Trim(T target) { return TrimRight(target).TrimLeft(target); }
    CStringT& Trim(PCXSTR set) { return TrimRight(set).TrimLeft(set); }

    // The next token after `start` (leading delimiters skipped); at the end
    // `start` becomes -1 and the result is empty.
    CStringT Tokenize(PCXSTR delimiters, int& start) const {
        // Ends the iteration. A start of -1 stays -1, and length + 1 is what the previous call
        // leaves after a token that reached the end of the text.
        if (start < 0 || start > GetLength()) {
            start = -1;
            return CStringT();
        }
        const auto set = ViewOf(delimiters);
        if (set.empty()) {
            // No delimiters: the rest of the text is one token.
            if (start >= GetLength()) {
                start = -1;
                return CStringT();
            }
            CStringT token = Mid(start);
            // One past the length, so that the next call reports the end.
            start = GetLength() + 1;
            return token;
        }
        // Runs of delimiters are skipped whole, so a token is never empty and an empty result
        // always comes with a start of -1.
        const auto first = m_text.find_first_not_of(set, start);
        if (first == npos) {
            start = -1;
            return CStringT();
        }
        auto end = m_text.find_first_of(set, first);
        if (end == npos) end = m_text.size();
        // Steps over the delimiter that ended the token. For "a,b" split at ",", start goes from 0
        // to 2 with "a", then to 4 with "b", and the third call sets it to -1.
        start = static_cast<int>(end) + 1;
        return CStringT(m_text.substr(first, end - first));
    }

    // printf-style formatting; see Formatter.h for the rules.
    template <typename... Args>
    void Format(PCXSTR format, const Args&... args) {
        // The old text goes before the arguments are read, so this string passed as its own
        // argument counts as empty.
        m_text.clear();
        AppendFormat(format, args...);
    }
    template <typename... Args>
    void AppendFormat(PCXSTR format, const Args&... args) {
        using tresk::format::MakeArgument;
        // The leading default argument keeps the array from having zero elements when no arguments
        // are given; subspan(1) drops it again.
        const tresk::format::Argument arguments[] = {tresk::format::Argument(), MakeArgument(args)...};
        tresk::format::AppendFormatted(m_text, format, std::span(arguments).subspan(1));
    }

    friend CStringT operator+(const CStringT& a, const CStringT& b) { return CStringT(a) += b; }
    friend CStringT operator+(const CStringT& a, PCXSTR b) { return CStringT(a) += b; }
    friend CStringT operator+(PCXSTR a, const CStringT& b) { return CStringT(a) += b; }
    friend CStringT operator+(const CStringT& a, T b) { return CStringT(a) += b; }
    friend CStringT operator+(T a, const CStringT& b) { return CStringT(a) += b; }
    // A temporary on the left is extended and moved out, so a chain such as a + b + c copies only
    // its first operand into a new string and goes on appending to that.
    friend CStringT operator+(CStringT&& a, const CStringT& b) { return std::move(a += b); }
    friend CStringT operator+(CStringT&& a, PCXSTR b) { return std::move(a += b); }
    friend CStringT operator+(CStringT&& a, T b) { return std::move(a += b); }

    friend bool operator==(const CStringT& a, const CStringT& b) { return a.m_text == b.m_text; }
    // Compares with the characters up to the pointer's terminator without building a string; a
    // null pointer equals an empty text.
    friend bool operator==(const CStringT& a, PCXSTR b) { return a.View() == ViewOf(b); }
    friend std::strong_ordering operator<=>(const CStringT& a, const CStringT& b) {
        return a.View() <=> b.View();
    }
    friend std::strong_ordering operator<=>(const CStringT& a, PCXSTR b) { return a.View() <=> ViewOf(b); }

private:
    static constexpr auto npos = std::basic_string<T>::npos;

    static PCXSTR Empty_() {
        static const T empty[1] = {};
        return empty;
    }
    static PCYSTR OtherEmpty_() {
        static const YCHAR empty[1] = {};
        return empty;
    }
    // The view owns nothing and is valid only as long as the caller's text; null becomes an empty
    // view.
    static std::basic_string_view<T> ViewOf(PCXSTR text) {
        return text ? std::basic_string_view<T>(text) : std::basic_string_view<T>();
    }
    static std::basic_string<T> Convert(std::basic_string_view<YCHAR> text) {
        // The branch must be chosen at compile time, because each helper accepts only one width
        // and the other call would not compile.
        if constexpr (std::is_same_v<T, wchar_t>) {
            return tresk::detail::WidenAnsi(text);
        } else {
            return tresk::detail::NarrowAnsi(text);
        }
    }
    static int Sign(int value) { return (value > 0) - (value < 0); }
    // Turns the unsigned "not found" value into the -1 the search methods return.
    static int Position(std::size_t index) { return index == npos ? -1 : static_cast<int>(index); }
    // The predicate keeps a view of the set, not a copy, so it must not outlive the caller's text.
    // A null or empty set matches no character, and trimming then removes nothing.
    static auto InSet(PCXSTR set) {
        return [view = ViewOf(set)](T c) { return view.find(c) != std::basic_string_view<T>::npos; };
    }
    template <typename Predicate>
    CStringT& EraseLeadingWhile(Predicate predicate) {
        const auto first = std::find_if_not(m_text.begin(), m_text.end(), predicate);
        m_text.erase(m_text.begin(), first);
        return *this;
    }
    template <typename Predicate>
    CStringT& EraseTrailingWhile(Predicate predicate) {
        const auto last = std::find_if_not(m_text.rbegin(), m_text.rend(), predicate);
        // base() points just behind the last character to keep: for "ab" followed by two spaces it
        // is index 2, and the erase covers 2 and 3. If every character matches, it equals begin()
        // and the text becomes empty.
        m_text.erase(last.base(), m_text.end());
        return *this;
    }

    // The only state; each string owns its characters, and the defaulted copies and moves rely on
    // that.
    std::basic_string<T> m_text;
};

// Instantiated in the library, which exports them; declared before any use
// instantiates them here.
extern template class TRESK_API CStringT<wchar_t>;
// String.cpp holds the matching instantiations. The member templates, such as Format, are not
// covered and are still instantiated where they are used.
extern template class TRESK_API CStringT<char>;

namespace tresk::format {
// Defined after the class because View() needs the complete type.
inline Argument MakeArgument(const CStringT<wchar_t>& text) { return Argument::ofText(text.View()); }
inline Argument MakeArgument(const CStringT<char>& text) { return Argument::ofText(text.View()); }
}  // namespace tresk::format

