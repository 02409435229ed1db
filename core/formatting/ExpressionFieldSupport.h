// What the two expression fields (CNumString, CFortranString) share: reading
// a number token, cutting values to 32-bit integers, the error and range
// texts, the bound on nesting, what each class keeps for all its fields, the
// assignments and range checks, and the plain text operations.
// Internal to the library.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>

#include <tresk/platform/base/String.h>

namespace tresk::expressions {

// A function macro: gives the expression text for `name` in `text` and
// returns non-zero, or returns 0 when it does not know the name.
using MacroFunction = int (*)(const CString& name, CString& text);

// What a field class keeps for all its fields; meant for one thread.
struct FieldClassState {
    explicit FieldClassState(int initialQuiet) : quiet(initialQuiet) {}

    // The expression text that the function macro or else the text macro of
    // that name gives; false when neither gives one.
    bool ExpandMacro(const std::wstring& name, CString& text) const;
    void DefineTextMacro(const wchar_t* name, const wchar_t* text);
    // A null function removes the function macro.
    void DefineFunctionMacro(const wchar_t* name, MacroFunction function);
    // The error count, which starts again at 0.
    int TakeErrorCount() { return std::exchange(errorCount, 0); }

    int errorCount = 0;
    // Every error reported, never reset: an evaluation fails when this grows,
    // also where a derived ErrorPrint does not count.
    unsigned raisedErrors = 0;
    int quiet;
    int currentLine = 0;
    std::unordered_map<std::wstring, CString> textMacros;
    std::unordered_map<std::wstring, MacroFunction> functionMacros;
};

// The constructor from a text: a text holding "%." is the format, any other
// the text.
template <typename Field>
void InitialiseField(Field& field, const CString& s) {
    if (s.Find(L"%.") >= 0) {
        field.m_format = s;
    } else {
        static_cast<CString&>(field) = s;
    }
}

// The assignments: the text trimmed at both ends; numbers written with the
// field's format, none giving an empty text.
template <typename Field>
Field& AssignText(Field& field, CString text) {
    static_cast<CString&>(field) = std::move(text);
    field.Trim();
    return field;
}
template <typename Field>
Field& AssignNumber(Field& field, double value) {
    CString text;
    if (!field.m_format.IsEmpty()) text.Format(field.m_format.GetString(), value);
    return AssignText(field, std::move(text));
}

// After a validation that succeeded: with the reformat flag set the text
// becomes the value in display form ("%.0f" for integers, else the field's
// format or "%.02f").
template <typename Field>
void RewriteValidated(Field& field, bool integer, double value) {
    if (!field.m_reformat) return;
    CString text;
    if (integer) {
        text.Format(L"%.0f", value);
    } else {
        text.Format(field.m_format.IsEmpty() ? L"%.02f" : field.m_format.GetString(), value);
    }
    AssignText(field, std::move(text));
}

// The characters of a number that are kept; further ones are read and dropped.
inline constexpr int kNumberLength = 29;
// How deep brackets, function arguments and macros may nest in one
// evaluation, macro texts and array elements included.
inline constexpr int kNestingLimit = 200;
// How many texts one evaluation may evaluate, itself and every macro text and
// array element it expands, so that macros that each name the next several
// times cannot make it run for ever.
inline constexpr int kEvaluationLimit = 100000;

// Reads the number that starts at `position` and moves past it. Digits, '.',
// 'e', 'E', 'x' and 'X' belong to it (',' too, read as '.', when
// `decimalComma`), and after 'e' or 'E' the next character whatever it is.
// "0x" followed by hexadecimal digits is a hexadecimal number held as an
// unsigned 32-bit value; anything else is read as far as it is a decimal
// number ("12x3" gives 12).
double ReadNumberToken(const wchar_t*& position, bool decimalComma);

// The value cut toward zero to a 32-bit integer. Values outside that range
// and NaN give INT_MIN, the processor's "integer indefinite".
int CutToInt32(double value);

// The translated text of an error number (0 syntax error, 1 invalid
// character, 2 bracket not closed, 3 division by zero); empty for others.
CString ErrorText(int error);
// The translated "in Zeile: %d", filled with the line.
CString LineText(int line);
// The translated range messages, filled with the bounds.
CString RangeMessage(float lower, float upper);
CString RangeMessage(int lower, int upper);

// The range check of a validated value: non-zero when the field's text is
// not empty and the value (as float) lies within the bounds; otherwise the
// range message goes to the field's ErrorPrint.
template <typename Field, typename Bound>
int CheckRange(Field& field, double value, Bound lower, Bound upper) {
    const auto number = static_cast<float>(value);
    if (!field.IsEmpty() && number >= static_cast<float>(lower) && number <= static_cast<float>(upper)) return 1;
    field.ErrorPrint(RangeMessage(lower, upper));
    return 0;
}

// Field `index` (from 0) of the text split at `separator`; empty when the
// text has fewer fields.
CString SeparatedField(const CString& text, int index, wchar_t separator);
// The text as a number in German notation: the digits before the last '.'
// grouped in threes with '.', then ',' and the decimals. A leading sign
// stands apart from the groups.
CString GermanNumberText(const CString& text);

}  // namespace tresk::expressions
