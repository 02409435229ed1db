// Reading and writing the numbers of the value dialogs.
#include <tresk/dialogs/values/NumberEntry.h>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

namespace tresk::dialogs {
namespace {

// Converts between doubles and the text of an entry field without consulting the locale. Reading
// has two stages: the trimmed text is checked against a fixed grammar and rewritten as plain
// ASCII, and then std::from_chars computes the value. An empty string between the stages means
// refusal, which is unambiguous because accepted text holds at least one digit.
bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

std::wstring_view Trimmed(std::wstring_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The digits from `at` on; returns how many there were.
std::size_t SkipDigits(std::wstring_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at - start;
}

// The number as ASCII with a decimal point, when the text follows the
// grammar; empty otherwise.
std::string DecimalAscii(std::wstring_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) ++at;
    // Digits on both sides of the separator count together, so "5," and ",5" pass while "," alone
    // is refused.
    std::size_t digits = SkipDigits(text, at);
    if (at < text.size() && (text[at] == L'.' || text[at] == L',')) {
        ++at;
        digits += SkipDigits(text, at);
    }
    if (digits == 0) return {};
    if (at < text.size() && (text[at] == L'e' || text[at] == L'E')) {
        ++at;
        if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) ++at;
        if (SkipDigits(text, at) == 0) return {};
    }
    // In "1.234,5" the scan stops at the comma, because the one separator is used up, and the text
    // is refused.
    if (at != text.size()) return {};
    std::string ascii;
    for (const wchar_t c : text) ascii.push_back(c == L',' ? '.' : static_cast<char>(c));
    // from_chars takes no plus sign.
    if (ascii.front() == '+') ascii.erase(0, 1);
    return ascii;
}

}  // namespace

CString FormatEnteredNumber(double value) {
    // The shortest form of a double needs at most 24 characters, so the conversion cannot run out
    // of room.
    char digits[32];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    return CString(std::wstring(digits, written.ptr).c_str());
}

bool ReadEnteredNumber(const CString& text, double& number) {
    const std::string ascii = DecimalAscii(Trimmed(text.View()));
    if (ascii.empty()) return false;
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // "1e999" fits the grammar and is refused only here, as out of range.
    if (read.ec != std::errc{} || read.ptr != ascii.data() + ascii.size() || !std::isfinite(value)) return false;
    number = value;
    return true;
}

}  // namespace tresk::dialogs
