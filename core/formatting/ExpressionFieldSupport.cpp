// The shared parts of the expression fields.
#include <tresk/core/formatting/ExpressionFieldSupport.h>

#include <climits>
#include <cstdint>
#include <iterator>
#include <string_view>

#include <tresk/core/strings/FieldsAndTokens.h>
#include <tresk/core/strings/NumberText.h>
#include <tresk/core/translation/LibraryTranslation.h>

namespace tresk::expressions {
namespace {

// Gives the expression fields their number reading, macro lookup, integer cutting, messages and
// text splitting. The number readers take the caller's position by reference and leave it behind
// the token, so the caller's scan goes on from there. Macro tables live in FieldClassState and
// outlast a single evaluation; a function macro is asked before a text macro of the same name.
bool IsDecimalDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

int HexadecimalDigit(wchar_t c) {
    if (IsDecimalDigit(c)) return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

bool ContinuesNumber(wchar_t c, bool decimalComma) {
    return IsDecimalDigit(c) || c == L'.' || c == L'e' || c == L'E' || c == L'x' || c == L'X' ||
           (decimalComma && c == L',');
}

// After "0x" only hexadecimal digits belong to the number; the digits beyond
// the kept length are read and dropped.
double ReadHexadecimal(const wchar_t*& position) {
    std::uint32_t value = 0;
    // Starts at 2 because "0x" counts toward the kept length, which leaves 27 digits. Beyond eight
    // significant digits the high ones are shifted out: 0x123456789 gives 0x23456789.
    int kept = 2;
    for (int digit = HexadecimalDigit(*position); digit >= 0; digit = HexadecimalDigit(*++position)) {
        if (kept++ < kNumberLength) value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

}  // namespace

bool FieldClassState::ExpandMacro(const std::wstring& name, CString& text) const {
    if (const auto function = functionMacros.find(name); function != functionMacros.end()) {
        // The call may change the tables: nothing found before it is used after.
        const MacroFunction call = function->second;
        text.Empty();
        // On 0 the lookup falls through to the text macro. If there is none either, `text` has
        // still been emptied and may hold what the function left.
        if (call(CString(std::wstring_view(name)), text)) return true;
    }
    const auto macro = textMacros.find(name);
    if (macro == textMacros.end()) return false;
    text = macro->second;
    return true;
}

void FieldClassState::DefineTextMacro(const wchar_t* name, const wchar_t* text) {
    if (name) textMacros[name] = CString(text);
}

void FieldClassState::DefineFunctionMacro(const wchar_t* name, MacroFunction function) {
    if (!name) return;
    if (function) {
        functionMacros[name] = function;
    } else {
        functionMacros.erase(name);
    }
}

double ReadNumberToken(const wchar_t*& position, bool decimalComma) {
    // The second character is looked at only after a '0', so an empty rest is not read past its
    // terminator.
    if (position[0] == L'0' && (position[1] == L'x' || position[1] == L'X')) {
        position += 2;
        return ReadHexadecimal(position);
    }
    wchar_t kept[kNumberLength + 1];
    int length = 0;
    const auto keep = [&](wchar_t c) {
        if (length < kNumberLength) kept[length++] = c == L',' ? L'.' : c;
    };
    while (ContinuesNumber(*position, decimalComma)) {
        const wchar_t c = *position++;
        keep(c);
        // Taking the next character unseen keeps a sign inside the number: "1e-5" is one token,
        // not a subtraction. The test for the terminator keeps the position within the text.
        if ((c == L'e' || c == L'E') && *position) keep(*position++);
    }
    return tresk::numbertext::ToDouble(std::wstring_view(kept, static_cast<std::size_t>(length)));
}

int CutToInt32(double value) {
    // The negated test also sends NaN to INT_MIN.
    if (!(value > -2147483649.0 && value < 2147483648.0)) return INT_MIN;
    return static_cast<int>(value);
}

CString ErrorText(int error) {
    // The error number is the index, so the order must match ErrorNumber in ExpressionParser.h.
    static constexpr const wchar_t* kTexts[] = {L"Syntaxfehler", L"Ungültiges Zeichen", L"Klammer nicht geschlossen",
                                                L"Division durch 0"};
    if (error < 0 || error >= static_cast<int>(std::size(kTexts))) return CString();
    return tresk::TranslateLibraryText(kTexts[error]);
}

CString LineText(int line) {
    CString text;
    // The translation itself serves as the format, so it must keep the %d; likewise the range
    // messages must keep both their conversions.
    text.Format(tresk::TranslateLibraryText(L"in Zeile: %d"), line);
    return text;
}

CString RangeMessage(float lower, float upper) {
    CString text;
    text.Format(tresk::TranslateLibraryText(L"Bitte Zahl in Bereich <%5.2f...%5.2f> eingeben."), lower, upper);
    return text;
}

CString RangeMessage(int lower, int upper) {
    CString text;
    text.Format(tresk::TranslateLibraryText(L"Bitte Zahl in Bereich <%d...%d> eingeben."), lower, upper);
    return text;
}

CString SeparatedField(const CString& text, int index, wchar_t separator) {
    // A negative index would become a huge unsigned one in the cast below.
    if (index < 0) return CString();
    const wchar_t separatorText[] = {separator, L'\0'};
    return GetToken(text.GetString(), separatorText, static_cast<unsigned int>(index));
}

CString GermanNumberText(const CString& text) {
    const std::wstring_view whole = text.View();
    std::size_t start = 0;
    if (!whole.empty() && (whole[0] == L'-' || whole[0] == L'+')) start = 1;
    const std::size_t point = whole.rfind(L'.');
    const std::size_t integerEnd = point == std::wstring_view::npos ? whole.size() : point;
    const std::wstring_view digits = whole.substr(start, integerEnd - start);
    std::wstring result(whole.substr(0, start));
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A point goes in wherever the digits left are a multiple of three, except in front: in
        // "1234567.89" that is at i = 1 and i = 4, giving "1.234.567,89".
        if (i > 0 && (digits.size() - i) % 3 == 0) result += L'.';
        result += digits[i];
    }
    if (integerEnd < whole.size()) {
        result += L',';
        result += whole.substr(integerEnd + 1);
    }
    return CString(std::wstring_view(result));
}

}  // namespace tresk::expressions
