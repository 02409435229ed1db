// The printf-style formatter: parses each conversion, checks the kind of its
// argument and writes numbers with std::to_chars, which ignores the locale.
#include <tresk/platform/base/Formatter.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <tresk/platform/base/CodePage.h>

namespace tresk::format {
namespace {

// Which width of text or character a conversion takes: the one its letter
// means in the format's own width, or one named by a size prefix.
enum class TextWidth : std::uint8_t { ByLetter, Narrow, Wide };

// What one parsed sequence asks for. ParseConversion fills a fresh object, and WriteConversion
// then replaces a '*' width or precision with the argument's value, so the writers see plain
// numbers.
struct Conversion {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zeros = false;
    bool widthFromArgument = false;
    bool precisionFromArgument = false;
    int width = 0;
    // -1 means that no precision was given, which the writers keep apart from an explicit 0: "%d"
    // of 0 prints 0, while "%.0d" of 0 prints no digits.
    int precision = -1;
    // 32 bits hold unless a size prefix changes them; a single 'l' leaves the 32 as it is, so
    // "%ld" reads a 32-bit value.
    int integerBits = 32;
    TextWidth textWidth = TextWidth::ByLetter;
    char type = 0;
};

enum class Sequence : std::uint8_t { Conversion, Percent, Invalid };

template <typename Char>
struct Parsed {
    Sequence sequence;
    const Char* end;  // first character after the sequence
};

template <typename Char>
bool IsDigit(Char c) {
    return c >= Char('0') && c <= Char('9');
}

// Reads a run of decimal digits, possibly empty, and returns the first character after it. Without
// digits the count becomes 0, which is how "%.f" gets precision 0.
template <typename Char>
const Char* ParseCount(const Char* p, int& count) {
    int value = 0;
    for (; IsDigit(*p); ++p) {
        // Once the value is above kMaxFieldLength, further digits are skipped, not added, so a
        // long run cannot keep growing the int.
        if (value <= kMaxFieldLength) value = value * 10 + static_cast<int>(*p - Char('0'));
    }
    // Every count over the limit becomes kMaxFieldLength + 1, one value that WriteConversion
    // recognises and refuses.
    count = std::min(value, kMaxFieldLength + 1);
    return p;
}

// Reads an optional size prefix; without one p comes back unchanged. The prefix can set the
// integer size, the text width or both, since the conversion letter is not known yet: 'h' means 16
// bits for "%hd" and narrow text for "%hs".
template <typename Char>
const Char* ParseSize(const Char* p, Conversion& c) {
    switch (*p) {
        case Char('h'):
            c.textWidth = TextWidth::Narrow;
            if (p[1] == Char('h')) {
                c.integerBits = 8;
                return p + 2;
            }
            c.integerBits = 16;
            return p + 1;
        case Char('l'):
            if (p[1] == Char('l')) {
                c.integerBits = 64;
                return p + 2;
            }
            c.textWidth = TextWidth::Wide;
            return p + 1;
        case Char('w'):
            c.textWidth = TextWidth::Wide;
            return p + 1;
        case Char('I'):
            if (p[1] == Char('3') && p[2] == Char('2')) return p + 3;
            c.integerBits = 64;
            return p[1] == Char('6') && p[2] == Char('4') ? p + 3 : p + 1;
        case Char('z'):
        case Char('j'):
        case Char('t'):
            c.integerBits = 64;
            return p + 1;
        case Char('L'):  // long double is double
            return p + 1;
        default:
            return p;
    }
}

// 'n' counts as a letter here so that "%n" parses as a conversion, which WriteConversion then
// drops, and is not echoed as invalid text.
template <typename Char>
bool IsConversionLetter(Char c) {
    switch (c) {
        case Char('d'): case Char('i'): case Char('u'): case Char('o'): case Char('x'): case Char('X'):
        case Char('c'): case Char('C'): case Char('s'): case Char('S'):
        case Char('f'): case Char('F'): case Char('e'): case Char('E'): case Char('g'): case Char('G'):
        case Char('a'): case Char('A'): case Char('p'): case Char('n'):
            return true;
        default:
            return false;
    }
}

// Parses the sequence after a '%'. An invalid one ends after the character
// that broke it, unless that is the terminator or a '%' that starts anew.
template <typename Char>
Parsed<Char> ParseConversion(const Char* p, Conversion& c) {
    if (*p == Char('%')) return {Sequence::Percent, p + 1};
    // Flags may come in any order and repeat. A '0' at this point is a flag, so "%05d" gives the
    // zeros flag and then width 5.
    for (;; ++p) {
        if (*p == Char('-')) c.left = true;
        else if (*p == Char('+')) c.plus = true;
        else if (*p == Char(' ')) c.space = true;
        else if (*p == Char('#')) c.alternate = true;
        else if (*p == Char('0')) c.zeros = true;
        else break;
    }
    if (*p == Char('*')) {
        c.widthFromArgument = true;
        ++p;
    } else if (IsDigit(*p)) {
        p = ParseCount(p, c.width);
    }
    if (*p == Char('.')) {
        ++p;
        if (*p == Char('*')) {
            c.precisionFromArgument = true;
            ++p;
        } else {
            p = ParseCount(p, c.precision);
        }
    }
    p = ParseSize(p, c);
    if (!IsConversionLetter(*p)) {
        // Leaving p on the terminator lets the caller's loop stop there, and leaving it on a '%'
        // lets that one open the next sequence: "%5%d" prints "%5" and then converts "%d".
        const bool restarts = *p == Char('\0') || *p == Char('%');
        return {Sequence::Invalid, restarts ? p : p + 1};
    }
    c.type = static_cast<char>(*p);
    return {Sequence::Conversion, p + 1};
}

// The arguments in order; a conversion that finds none writes nothing.
class ArgumentCursor {
public:
    explicit ArgumentCursor(std::span<const Argument> arguments) : m_arguments(arguments) {}
    // Counts the request even when the arguments have run out, and then returns null for this and
    // later calls.
    const Argument* Next() {
        const std::size_t index = m_next++;
        return index < m_arguments.size() ? &m_arguments[index] : nullptr;
    }

private:
    std::span<const Argument> m_arguments;
    std::size_t m_next = 0;
};

// Gives the argument's 64-bit pattern, sign-extended for a signed one; WriteInteger later cuts it
// to the conversion's size. A missing, floating, text or pointer argument returns false and leaves
// bits unchanged.
bool IntegerBitsOf(const Argument* argument, std::uint64_t& bits) {
    if (!argument) return false;
    if (argument->kind == ArgumentKind::Signed) {
        bits = static_cast<std::uint64_t>(argument->signedValue);
        return true;
    }
    if (argument->kind == ArgumentKind::Unsigned) {
        bits = argument->unsignedValue;
        return true;
    }
    return false;
}

// Collects the output on the stack and hands it to the string in few large
// appends, so that the many small pieces of a format cost no capacity checks
// or library calls each.
template <typename Char>
class Sink {
public:
    explicit Sink(std::basic_string<Char>& out) : m_out(out) {}
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    // Room for exactly `count` characters, which the caller fills before the
    // next call.
    Char* Extend(std::size_t count) {
        // m_used stays within kCapacity, so the subtraction cannot wrap. Flushing first keeps the
        // output in order, as the new piece must follow what is already collected.
        if (count > kCapacity - m_used) {
            Flush();
            // A piece larger than the whole buffer gets its room directly in the string. The
            // returned pointer holds until the string next grows, hence the rule to fill it before
            // another call.
            if (count > kCapacity) {
                const std::size_t start = m_out.size();
                m_out.resize(start + count);
                return m_out.data() + start;
            }
        }
        Char* room = m_buffer + m_used;
        m_used += count;
        return room;
    }
    void Append(const Char* text, std::size_t count) { std::copy_n(text, count, Extend(count)); }
    void Append(std::basic_string_view<Char> text) { Append(text.data(), text.size()); }
    void Append(std::size_t count, Char c) { std::fill_n(Extend(count), count, c); }

    // Hands what is collected to the string; called before the sink ends.
    void Flush() {
        m_out.append(m_buffer, m_used);
        m_used = 0;
    }

private:
    static constexpr std::size_t kCapacity = 256;

    std::basic_string<Char>& m_out;
    Char m_buffer[kCapacity];
    std::size_t m_used = 0;
};

// Writes sign and prefix, leading zeros and an ASCII body, padded to the width.
template <typename Char>
void WriteField(Sink<Char>& out, const Conversion& c, std::string_view prefix, std::size_t zeros,
                std::string_view body, bool zeroPaddingAllowed) {
    const std::size_t length = prefix.size() + zeros + body.size();
    const std::size_t width = static_cast<std::size_t>(c.width);
    std::size_t padding = width > length ? width - length : 0;
    const std::size_t total = length + padding;
    // Zero padding goes between prefix and body, so it is turned into leading zeros. "%+06d" of 42
    // has prefix "+", body "42" and padding 3, which gives "+00042"; total was computed before and
    // stays 6.
    if (zeroPaddingAllowed && c.zeros && !c.left) {
        zeros += padding;
        padding = 0;
    }
    Char* to = out.Extend(total);
    if (!c.left) to = std::fill_n(to, padding, Char(' '));
    to = std::copy(prefix.begin(), prefix.end(), to);
    to = std::fill_n(to, zeros, Char('0'));
    to = std::copy(body.begin(), body.end(), to);
    if (c.left) std::fill_n(to, padding, Char(' '));
}

// Writes a text or character padded to the width; like the original platform,
// the '0' flag pads texts with zeros.
template <typename Char>
void WritePadded(Sink<Char>& out, const Conversion& c, std::basic_string_view<Char> text) {
    const std::size_t width = static_cast<std::size_t>(c.width);
    const std::size_t padding = width > text.size() ? width - text.size() : 0;
    const Char pad = c.zeros && !c.left ? Char('0') : Char(' ');
    if (!c.left) out.Append(padding, pad);
    out.Append(text);
    if (c.left) out.Append(padding, pad);
}

// The sign text for a number: a minus wins over '+', and '+' wins over the space flag. The views
// point at string literals, so they outlive the call.
std::string_view SignOf(const Conversion& c, bool negative) {
    if (negative) return "-";
    if (c.plus) return "+";
    if (c.space) return " ";
    return {};
}

void ToUpperAscii(char* begin, char* end) {
    for (char* p = begin; p != end; ++p) {
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
    }
}

// Formats the low integerBits bits as decimal, octal or hexadecimal. Signed and unsigned arguments
// share one path, since the letter, not the argument's kind, decides how the sign bit is read:
// "%u" of -1 prints 4294967295.
template <typename Char>
void WriteInteger(Sink<Char>& out, const Conversion& c, std::uint64_t bits) {
    const bool isSigned = c.type == 'd' || c.type == 'i';
    const int size = c.integerBits;
    // Shifting a 64-bit value by 64 is undefined, so that size gets its all-ones mask separately.
    const std::uint64_t mask = size == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << size) - 1;
    std::uint64_t magnitude = bits & mask;
    // Tests the top bit of the chosen size: "%hhd" of 200 keeps 0xC8, whose bit 7 is set, and the
    // negation below gives magnitude 56, printed as -56.
    const bool negative = isSigned && ((magnitude >> (size - 1)) & 1) != 0;
    // Unsigned negation under the mask also covers the smallest value: 0x80000000 stays 0x80000000
    // and prints as -2147483648, where negating an int would overflow.
    if (negative) magnitude = (std::uint64_t{0} - magnitude) & mask;

    const int base = c.type == 'o' ? 8 : (c.type == 'x' || c.type == 'X') ? 16 : 10;
    char digits[24];
    char* end = digits;
    if (c.precision != 0 || magnitude != 0) {
        // Constant bases take to_chars's fast paths.
        char* const last = digits + sizeof digits;
        end = base == 10 ? std::to_chars(digits, last, magnitude).ptr
            : base == 16 ? std::to_chars(digits, last, magnitude, 16).ptr
                         : std::to_chars(digits, last, magnitude, 8).ptr;
    }
    if (c.type == 'X') ToUpperAscii(digits, end);
    const std::size_t length = static_cast<std::size_t>(end - digits);

    // Precision is the least number of digits: "%.5d" of 42 adds 3 zeros and prints 00042.
    std::size_t zeros = c.precision > 0 && static_cast<std::size_t>(c.precision) > length
                            ? static_cast<std::size_t>(c.precision) - length
                            : 0;
    // '#' makes an octal number start with 0. A precision that already added zeros is enough, and
    // with "%#.0o" of 0, where no digit was written, this supplies the single 0.
    if (c.type == 'o' && c.alternate && zeros == 0 && (length == 0 || digits[0] != '0')) zeros = 1;

    std::string_view prefix;
    if (isSigned) prefix = SignOf(c, negative);
    else if (base == 16 && c.alternate && magnitude != 0) prefix = c.type == 'X' ? "0X" : "0x";
    // A given precision turns the '0' flag off, so "%08.3d" of 42 is padded with five spaces
    // before 042.
    WriteField(out, c, prefix, zeros, std::string_view(digits, length), c.precision < 0);
}

// Inserts a decimal point after the first digit (the '#' form of a mantissa
// written without one).
std::size_t InsertPointAfterFirstDigit(char* text, std::size_t length) {
    // Moves everything after the first digit one place right: "5e+10" becomes "5.e+10". The buffer
    // must have one character to spare.
    std::memmove(text + 2, text + 1, length - 1);
    text[1] = '.';
    return length + 1;
}

bool HasPoint(const char* text, std::size_t length) {
    return std::memchr(text, '.', length) != nullptr;
}

// Reads the exponent back from scientific output, which has an 'e', so the search result is used
// unchecked. from_chars takes a '-' but no '+', so a plus is stepped over.
int ExponentOf(const char* text, const char* end) {
    const char* e = static_cast<const char*>(std::memchr(text, 'e', static_cast<std::size_t>(end - text)));
    int exponent = 0;
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, exponent);
    return exponent;
}

// %g with the '#' flag: the style %g would choose, with trailing zeros and point kept.
char* WriteAlternateGeneral(char* begin, char* end, double magnitude, int precision) {
    const int significant = precision < 0 ? 6 : precision == 0 ? 1 : precision;
    // The scientific form comes first because rounding can raise the exponent: 9.9999995 with 6
    // significant digits becomes 1.00000e+01, so the exponent is 1 and the fixed form needs 6 - 1
    // - 1 = 4 decimals, giving 10.0000.
    char* last = std::to_chars(begin, end, magnitude, std::chars_format::scientific, significant - 1).ptr;
    const int exponent = ExponentOf(begin, last);
    if (exponent < significant && exponent >= -4) {
        last = std::to_chars(begin, end, magnitude, std::chars_format::fixed, significant - 1 - exponent).ptr;
        if (!HasPoint(begin, static_cast<std::size_t>(last - begin))) *last++ = '.';
    } else if (!HasPoint(begin, static_cast<std::size_t>(last - begin))) {
        last = begin + InsertPointAfterFirstDigit(begin, static_cast<std::size_t>(last - begin));
    }
    return last;
}

// Writes the digits of a finite, non-negative value in the conversion's
// style into [begin, end), which has room for 330 + precision characters.
char* WriteFloatingBody(char* begin, char* end, const Conversion& c, double magnitude) {
    const char lower = static_cast<char>(c.type | 0x20);
    const int precision = c.precision;
    char* last = begin;
    switch (lower) {
        case 'f':
            last = std::to_chars(begin, end, magnitude, std::chars_format::fixed, precision < 0 ? 6 : precision).ptr;
            if (c.alternate && precision == 0) *last++ = '.';
            break;
        case 'e':
            last = std::to_chars(begin, end, magnitude, std::chars_format::scientific, precision < 0 ? 6 : precision)
                       .ptr;
            if (c.alternate && precision == 0)
                last = begin + InsertPointAfterFirstDigit(begin, static_cast<std::size_t>(last - begin));
            break;
        case 'g':
            if (c.alternate) {
                last = WriteAlternateGeneral(begin, end, magnitude, precision);
            } else {
                const int significant = precision < 0 ? 6 : precision == 0 ? 1 : precision;
                last = std::to_chars(begin, end, magnitude, std::chars_format::general, significant).ptr;
            }
            break;
        default:  // 'a': the original platform shows all 13 hexadecimal digits by default
            last = std::to_chars(begin, end, magnitude, std::chars_format::hex, precision < 0 ? 13 : precision).ptr;
            if (c.alternate && precision == 0)
                last = begin + InsertPointAfterFirstDigit(begin, static_cast<std::size_t>(last - begin));
            break;
    }
    if (c.type >= 'A' && c.type <= 'Z') ToUpperAscii(begin, last);
    return last;
}

template <typename Char>
void WriteFloating(Sink<Char>& out, const Conversion& c, double value) {
    const bool upper = c.type >= 'A' && c.type <= 'Z';
    if (std::isnan(value)) {
        // The sign bit of a NaN is ignored, though '+' and space still apply. NaN and infinity
        // refuse zero padding, so "%05f" of infinity gives two spaces and inf.
        WriteField(out, c, SignOf(c, false), 0, upper ? "NAN" : "nan", false);
        return;
    }
    // signbit also sees the sign of negative zero, so -0.0 prints as -0.000000; a comparison with
    // 0 would lose it.
    const bool negative = std::signbit(value);
    if (std::isinf(value)) {
        WriteField(out, c, SignOf(c, negative), 0, upper ? "INF" : "inf", false);
        return;
    }
    char prefix[3];
    const std::string_view sign = SignOf(c, negative);
    std::size_t prefixLength = sign.copy(prefix, sign.size());
    // to_chars writes no "0x" in hex format. It goes into the prefix so that zero padding lands
    // after it; sign, '0' and 'x' fill the three characters at most.
    if ((c.type | 0x20) == 'a') {
        prefix[prefixLength++] = '0';
        prefix[prefixLength++] = upper ? 'X' : 'x';
    }

    char local[512];
    std::vector<char> large;
    // A double in fixed style has up to 309 digits before the point; 330 covers them with the
    // point and a few extra characters, and the maximum with 13 covers the default precisions, 6
    // and 13. Precisions above 182 make room exceed 512 and go to the heap.
    const std::size_t room = 330 + static_cast<std::size_t>(std::max(c.precision, 13));
    char* buffer = local;
    if (room > sizeof local) {
        large.resize(room);
        buffer = large.data();
    }
    char* last = WriteFloatingBody(buffer, buffer + room, c, std::fabs(value));
    WriteField(out, c, std::string_view(prefix, prefixLength), 0,
               std::string_view(buffer, static_cast<std::size_t>(last - buffer)), true);
}

// Prints all 16 hexadecimal digits in capitals, filled from the lowest four bits at the right:
// 0x1A becomes 000000000000001A. Precision has no effect.
template <typename Char>
void WritePointer(Sink<Char>& out, const Conversion& c, std::uint64_t value) {
    char digits[16];
    for (int i = 15; i >= 0; --i, value >>= 4) digits[i] = "0123456789ABCDEF"[value & 0xF];
    WriteField(out, c, {}, 0, std::string_view(digits, sizeof digits), true);
}

// Whether a %c or %s conversion takes the wide width: %c and %s are the
// format's own width, %C and %S the other one, unless a size prefix says.
template <typename Char>
bool TakesWide(const Conversion& c) {
    if (c.textWidth != TextWidth::ByLetter) return c.textWidth == TextWidth::Wide;
    const bool ownWidth = c.type == 'c' || c.type == 's';
    return ownWidth == std::is_same_v<Char, wchar_t>;
}

// A wide character code; values that are no code point become U+FFFD.
wchar_t WideCharacterOf(std::uint64_t bits) {
    const auto code = static_cast<std::uint32_t>(bits);
    return code <= 0x10FFFF ? static_cast<wchar_t>(code) : L'\xFFFD';
}

void WriteCharacter(Sink<wchar_t>& out, const Conversion& c, std::uint64_t bits) {
    if (TakesWide<wchar_t>(c)) {
        const wchar_t character = WideCharacterOf(bits);
        WritePadded(out, c, std::wstring_view(&character, 1));
    } else {
        const char byte = static_cast<char>(bits & 0xFF);
        // The template argument is spelled out because a string view cannot be deduced from a
        // std::wstring. The temporary lives until the call ends, long enough for the view.
        WritePadded<wchar_t>(out, c, codepage::ToWide(std::string_view(&byte, 1), codepage::kAnsi));
    }
}

void WriteCharacter(Sink<char>& out, const Conversion& c, std::uint64_t bits) {
    if (TakesWide<char>(c)) {
        const wchar_t character = WideCharacterOf(bits);
        WritePadded<char>(out, c, codepage::FromWide(std::wstring_view(&character, 1), codepage::kAnsi));
    } else {
        const char byte = static_cast<char>(bits & 0xFF);
        WritePadded(out, c, std::string_view(&byte, 1));
    }
}

// Our arguments carry their own width, so every s or S conversion accepts
// both kinds of text: the letter and size prefix only tell which width the
// caller meant, and a narrow text is converted through the ANSI code page
// (a wide one, in a narrow format, to it).
template <typename Char>
void WriteText(Sink<Char>& out, const Conversion& c, const Argument& argument) {
    std::basic_string<Char> converted;
    std::basic_string_view<Char> text;
    if constexpr (std::is_same_v<Char, wchar_t>) {
        if (argument.kind == ArgumentKind::WideText && argument.wideText) {
            text = std::wstring_view(argument.wideText, argument.textLength);
        } else if (argument.kind == ArgumentKind::NarrowText && argument.narrowText) {
            converted = codepage::ToWide(std::string_view(argument.narrowText, argument.textLength), codepage::kAnsi);
            text = converted;
        } else {
            text = L"(null)";
        }
    } else {
        if (argument.kind == ArgumentKind::NarrowText && argument.narrowText) {
            text = std::string_view(argument.narrowText, argument.textLength);
        } else if (argument.kind == ArgumentKind::WideText && argument.wideText) {
            converted = codepage::FromWide(std::wstring_view(argument.wideText, argument.textLength), codepage::kAnsi);
            text = converted;
        } else {
            text = "(null)";
        }
    }
    // The cut comes after conversion, so precision counts characters of the output. It applies to
    // the null text too: "%.3s" of a null pointer prints (nu.
    if (c.precision >= 0) text = text.substr(0, static_cast<std::size_t>(c.precision));
    WritePadded(out, c, text);
}

bool IsTextArgument(const Argument& argument) {
    return argument.kind == ArgumentKind::WideText || argument.kind == ArgumentKind::NarrowText;
}

// Takes a '*' width or precision: a 32-bit integer argument, its magnitude
// capped just above the limit. False when the argument is missing or no integer.
bool TakeCount(ArgumentCursor& arguments, int& count) {
    std::uint64_t bits = 0;
    if (!IntegerBitsOf(arguments.Next(), bits)) return false;
    // Casting to 32 bits first reads the value as an int would be; the clamp then keeps it small
    // enough that WriteConversion can negate a negative width without overflow.
    const std::int64_t value = static_cast<std::int32_t>(bits);
    count = static_cast<int>(std::clamp<std::int64_t>(value, -(kMaxFieldLength + 1), kMaxFieldLength + 1));
    return true;
}

// Takes arguments in the order width, precision, value, and then writes by letter. An argument of
// the wrong kind is used up but prints nothing, so later conversions still get their own.
template <typename Char>
void WriteConversion(Sink<Char>& out, Conversion& c, ArgumentCursor& arguments) {
    if (c.type == 'n') return;  // refused: it would write into the caller's memory
    bool usable = true;
    if (c.widthFromArgument) {
        usable = TakeCount(arguments, c.width);
        if (c.width < 0) {
            c.left = true;
            c.width = -c.width;
        }
    }
    if (c.precisionFromArgument) {
        // TakeCount stands before usable so that it runs even after a bad width; the other way
        // round, && would skip it and shift later arguments by one.
        usable = TakeCount(arguments, c.precision) && usable;
        if (c.precision < 0) c.precision = -1;
    }
    const Argument* argument = arguments.Next();
    // This check comes after the arguments were taken, so a refused conversion leaves the cursor
    // in step.
    if (!usable || !argument || c.width > kMaxFieldLength || c.precision > kMaxFieldLength) return;

    std::uint64_t bits = 0;
    switch (c.type) {
        case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
            if (IntegerBitsOf(argument, bits)) WriteInteger(out, c, bits);
            return;
        case 'c': case 'C':
            if (IntegerBitsOf(argument, bits)) WriteCharacter(out, c, bits);
            return;
        case 's': case 'S':
            if (IsTextArgument(*argument)) WriteText(out, c, *argument);
            return;
        case 'p':
            if (argument->kind == ArgumentKind::Pointer)
                WritePointer(out, c, reinterpret_cast<std::uintptr_t>(argument->pointer));
            else if (IntegerBitsOf(argument, bits))
                WritePointer(out, c, bits);
            return;
        // Integers are accepted for floating conversions and converted to double, so "%.1f" of 3
        // prints 3.0; text and pointers print nothing.
        default:  // floating
            if (argument->kind == ArgumentKind::Floating) WriteFloating(out, c, argument->floatingValue);
            else if (argument->kind == ArgumentKind::Signed) WriteFloating(out, c, static_cast<double>(argument->signedValue));
            else if (argument->kind == ArgumentKind::Unsigned) WriteFloating(out, c, static_cast<double>(argument->unsignedValue));
            return;
    }
}

// Alternates between copying a literal run and handling one sequence until the terminator. Both
// public overloads run through it. A null format leaves text as it was.
template <typename Char>
void AppendFormattedText(std::basic_string<Char>& text, const Char* format, std::span<const Argument> arguments) {
    if (!format) return;
    Sink<Char> out(text);
    ArgumentCursor cursor(arguments);
    const Char* p = format;
    for (;;) {
        // Literal runs in formats are short: a plain loop beats a library call.
        const Char* percent = p;
        while (*percent != Char('\0') && *percent != Char('%')) ++percent;
        out.Append(p, static_cast<std::size_t>(percent - p));
        if (*percent == Char('\0')) break;
        Conversion c;
        const Parsed<Char> parsed = ParseConversion(percent + 1, c);
        switch (parsed.sequence) {
            case Sequence::Percent:
                out.Append(1, Char('%'));
                break;
            case Sequence::Invalid:
                out.Append(percent, static_cast<std::size_t>(parsed.end - percent));
                break;
            case Sequence::Conversion:
                WriteConversion(out, c, cursor);
                break;
        }
        p = parsed.end;
    }
    // Sink has no destructor that flushes, so without this call the collected tail would be lost.
    out.Flush();
}

// The canonical kind of a plain conversion's value argument: what it reads
// and with which size; flags, width and precision do not matter.
std::wstring_view KindOf(const Conversion& c) {
    switch (c.type) {
        case 'd': case 'i':
            return c.integerBits == 8 ? L"d8" : c.integerBits == 16 ? L"d16" : c.integerBits == 64 ? L"d64" : L"d32";
        case 'u': case 'o': case 'x': case 'X':
            return c.integerBits == 8 ? L"u8" : c.integerBits == 16 ? L"u16" : c.integerBits == 64 ? L"u64" : L"u32";
        case 'c': case 'C':
            return TakesWide<wchar_t>(c) ? L"cw" : L"cn";
        case 's': case 'S':
            return L"s";
        case 'p':
            return L"p";
        case 'n':
            return L"n";
        default:
            return L"f";
    }
}

// The kind of a numbered placeholder, by the way FormatText formats its letter.
wchar_t PlaceholderKindOf(wchar_t letter) {
    switch (letter) {
        case L'C': return L'c';
        case L'i': return L'd';
        case L'g': return L'f';
        case L'S': return L's';
        case L'X': return L'x';
        default: return letter;
    }
}

// A numbered placeholder ("1!%5.2f") whose '%' is at `percent`, with its
// digit and '!' inside the text not yet scanned from `runStart`.
bool ParsePlaceholder(const wchar_t* runStart, const wchar_t* percent, int& number, wchar_t& letter,
                      const wchar_t*& end) {
    // Testing the distance from runStart first keeps percent[-1] and percent[-2] inside the text;
    // it also stops a digit or '!' that belonged to the sequence before from being used twice.
    if (percent - runStart < 2 || percent[-1] != L'!' || percent[-2] < L'1' || percent[-2] > L'8') return false;
    const wchar_t* p = percent + 1;
    while (IsDigit(*p) || *p == L'.') ++p;
    // wcschr would find the terminator as part of the letter list, so the end of the text is ruled
    // out first.
    if (*p == L'\0' || !std::wcschr(L"cCdfgisSuxX", *p)) return false;
    number = percent[-2] - L'0';
    letter = *p;
    end = p + 1;
    return true;
}

void AppendToken(std::wstring& signature, std::wstring_view token) {
    if (!signature.empty()) signature += L' ';
    signature += token;
}

ArgumentUse UseOf(char type) {
    switch (type) {
        case 's': case 'S':
            return ArgumentUse::Text;
        case 'p':
            return ArgumentUse::Pointer;
        case 'd': case 'i': case 'u': case 'o': case 'x': case 'X': case 'c': case 'C':
            return ArgumentUse::Integer;
        default:
            return ArgumentUse::Floating;
    }
}

}  // namespace

void AppendFormatted(std::wstring& out, const wchar_t* format, std::span<const Argument> arguments) {
    AppendFormattedText(out, format, arguments);
}

void AppendFormatted(std::string& out, const char* format, std::span<const Argument> arguments) {
    AppendFormattedText(out, format, arguments);
}

// Lists the plain conversions in text order, then " |", then the numbered placeholders by number.
// "%*d %s" gives "d32 d32 s |", "2!%d 1!%s" gives " | 1s 2d", and a null or empty format gives "
// |".
std::wstring ConversionSignature(const wchar_t* format) {
    std::wstring plain;
    std::vector<std::pair<int, wchar_t>> placeholders;
    for (const wchar_t* p = format; p && *p;) {
        const wchar_t* percent = std::wcschr(p, L'%');
        if (!percent) break;
        int number = 0;
        wchar_t letter = 0;
        const wchar_t* end = nullptr;
        // Tried first, because the '%' of a placeholder would otherwise also parse as a plain
        // conversion.
        if (ParsePlaceholder(p, percent, number, letter, end)) {
            placeholders.emplace_back(number, PlaceholderKindOf(letter));
            p = end;
            continue;
        }
        Conversion c;
        const Parsed<wchar_t> parsed = ParseConversion(percent + 1, c);
        if (parsed.sequence == Sequence::Invalid) {
            AppendToken(plain, L"?");
        } else if (parsed.sequence == Sequence::Conversion) {
            // %n reads nothing, not even its '*' arguments.
            if (c.type != 'n' && c.widthFromArgument) AppendToken(plain, L"d32");
            if (c.type != 'n' && c.precisionFromArgument) AppendToken(plain, L"d32");
            AppendToken(plain, KindOf(c));
        }
        p = parsed.end;
    }
    // Sorting by number makes the order of differently numbered placeholders in the text
    // irrelevant; being stable, it keeps repeated numbers in text order.
    std::stable_sort(placeholders.begin(), placeholders.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::wstring signature = plain + L" |";
    for (const auto& [number, kind] : placeholders) {
        signature += L' ';
        signature += static_cast<wchar_t>(L'0' + number);
        signature += kind;
    }
    return signature;
}

// Lists the uses in the order WriteConversion takes arguments: "%*.*f" gives Integer, Integer,
// Floating. Numbered placeholders get no special treatment, so "1!%d" counts as a plain "%d", as
// it does when formatting. A null format gives an empty list.
std::vector<ArgumentUse> ArgumentUses(const wchar_t* format) {
    std::vector<ArgumentUse> uses;
    for (const wchar_t* percent = format ? std::wcschr(format, L'%') : nullptr; percent;) {
        Conversion c;
        const Parsed<wchar_t> parsed = ParseConversion(percent + 1, c);
        if (parsed.sequence == Sequence::Conversion && c.type != 'n') {
            if (c.widthFromArgument) uses.push_back(ArgumentUse::Integer);
            if (c.precisionFromArgument) uses.push_back(ArgumentUse::Integer);
            uses.push_back(UseOf(c.type));
        }
        percent = std::wcschr(parsed.end, L'%');
    }
    return uses;
}

}  // namespace tresk::format
