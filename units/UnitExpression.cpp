// A recursive-descent evaluator over a tokenizer that reads one token per
// call. The tokens are the characters they stand for, 0 for a number and 1
// for the end of the text. Every error ends the evaluation at once.
#include <tresk/units/UnitExpression.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <tresk/platform/base/Characters.h>
#include <tresk/units/UnitConversion.h>
#include <tresk/units/UnitSetting.h>
#include <tresk/units/UnitsVarValEval.h>

namespace kovUnits {
namespace {

enum Token : int {
    kNumber = 0,
    kEnd = 1,
    kFeetMark = 39,
    kOpen = 40,
    kClose = 41,
    kTimes = 42,
    kPlus = 43,
    kMinus = 45,
    kDivide = 47,
    kError = 59,
    kPower = 94,
};

// Long enough for every number the value texts write: "%.8f" of DBL_MAX has
// 318 characters. A longer number text is refused rather than cut.
constexpr std::size_t kLongestNumberText = 320;
constexpr std::ptrdiff_t kLongestName = 260;
// Parentheses and signs nested deeper than this are refused, so no text can
// exhaust the stack.
constexpr int kDeepestNesting = 200;
constexpr double kInchesPerFoot = 12.0;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The characters a number text is made of; one that follows a number makes it malformed.
bool IsNumberCharacter(wchar_t c) { return IsDigit(c) || c == L',' || c == L'.' || c == L'x' || c == L'X'; }

bool IsNameCharacter(wchar_t c) { return c == L'_' || tresk::text::IsAlnum(c); }

int HexadecimalDigit(wchar_t c) {
    if (IsDigit(c)) return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

class ExpressionParser {
public:
    ExpressionParser(const wchar_t* text, const kovUnitSetting* setting, const kovUnitsVarValEval* evaluator,
                     bool convertVariables)
        : m_position(text), m_setting(setting), m_evaluator(evaluator), m_convertVariables(convertVariables) {}

    bool Evaluate(double& value) {
        nextExpressionToken();
        return parseSum(value) && m_token == kEnd && std::isfinite(value);
    }

private:
    // Counts a level of nesting while it lives.
    class Nesting {
    public:
        explicit Nesting(int& depth) : m_depth(depth) { ++m_depth; }
        ~Nesting() { --m_depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        bool TooDeep() const { return m_depth > kDeepestNesting; }

    private:
        int& m_depth;
    };

    void nextExpressionToken();
    void ReadNumber();
    void ReadHexadecimalNumber();
    void ReadName();
    bool ValueOfVariable(const CString& name, double& value) const;
    bool parseSum(double& value);
    bool parseProduct(double& value);
    bool parsePower(double& value);
    bool parsePrimary(double& value);

    const wchar_t* m_position;
    int m_token = kError;
    double m_number = 0;
    const kovUnitSetting* m_setting;
    const kovUnitsVarValEval* m_evaluator;
    bool m_convertVariables;
    int m_nesting = 0;
};

void ExpressionParser::nextExpressionToken() {
    for (;;) {
        while (*m_position != L'\n' && tresk::text::IsSpace(*m_position)) ++m_position;
        const wchar_t c = *m_position;
        switch (c) {
        case L'\0': m_token = kEnd; return;
        case L'\n':
        case L';': m_token = kError; return;
        case L'+':
        case L')':
        case L'*':
        case L'/':
        case L'^':
            ++m_position;
            m_token = c;
            return;
        case L'(':
            // A parenthesis right after a number multiplies: 2(3) is 2*(3).
            if (m_token == kNumber) {
                m_token = kTimes;
                return;
            }
            ++m_position;
            m_token = kOpen;
            return;
        case L'-':
            ++m_position;
            // 5'-6 reads like 5'6.
            if (m_token == kFeetMark) continue;
            m_token = kMinus;
            return;
        case L'\'':
            // Two apostrophes are the inch mark and mean nothing.
            if (m_position[1] == L'\'') {
                m_position += 2;
                continue;
            }
            ++m_position;
            m_token = kFeetMark;
            return;
        case L',':
        case L'.':
            if (IsDigit(m_position[1])) {
                ReadNumber();
            } else {
                m_token = kError;
            }
            return;
        default:
            if (IsDigit(c)) {
                ReadNumber();
            } else {
                ReadName();
            }
            return;
        }
    }
}

void ExpressionParser::ReadNumber() {
    // A number right after a number or a feet mark adds: 1 1/2 is 1 + 1/2, 5'6 is 5' + 6.
    if (m_token == kNumber || m_token == kFeetMark) {
        m_token = kPlus;
        return;
    }
    m_token = kError;
    if (m_position[0] == L'0' && (m_position[1] == L'x' || m_position[1] == L'X')) {
        ReadHexadecimalNumber();
        return;
    }
    char text[kLongestNumberText];
    std::size_t length = 0;
    const wchar_t* end = m_position;
    for (; IsNumberCharacter(*end); ++end) {
        if (length == kLongestNumberText) return;
        text[length++] = *end == L',' ? '.' : static_cast<char>(*end);
    }
    // The whole text must be one number: 1.2.3 and 2x3 are none.
    double value = 0;
    const std::from_chars_result read = std::from_chars(text, text + length, value, std::chars_format::fixed);
    if (read.ec != std::errc() || read.ptr != text + length) return;
    m_position = end;
    m_number = value;
    m_token = kNumber;
}

// Up to eight hexadecimal digits after "0x", a 32-bit unsigned number.
void ExpressionParser::ReadHexadecimalNumber() {
    const wchar_t* end = m_position + 2;
    std::uint64_t value = 0;
    for (int digit; (digit = HexadecimalDigit(*end)) >= 0; ++end) {
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > UINT32_MAX) return;
    }
    if (end == m_position + 2 || IsNumberCharacter(*end)) return;
    m_position = end;
    m_number = static_cast<double>(value);
    m_token = kNumber;
}

void ExpressionParser::ReadName() {
    m_token = kError;
    if (!m_evaluator && !(m_setting && m_setting->variableTest)) return;
    const wchar_t* end = m_position;
    while (IsNameCharacter(*end) && end - m_position <= kLongestName) ++end;
    const std::ptrdiff_t length = end - m_position;
    if (length == 0 || length > kLongestName) return;
    double value = 0;
    if (!ValueOfVariable(CString(m_position, static_cast<int>(length)), value)) return;
    if (m_convertVariables && m_setting) value = unitTrans(value, m_setting->baseUnit, m_setting->targetUnit);
    m_position = end;
    m_number = value;
    m_token = kNumber;
}

// A variable that the setting's test accepts but that it cannot evaluate is unknown.
bool ExpressionParser::ValueOfVariable(const CString& name, double& value) const {
    if (m_evaluator && m_evaluator->isVariable(name)) {
        value = m_evaluator->evaluate(name);
        return true;
    }
    return tresk::units::SettingEvaluatesVariable(m_setting, name, value);
}

bool ExpressionParser::parseSum(double& value) {
    if (!parseProduct(value)) return false;
    while (m_token == kPlus || m_token == kMinus) {
        const bool adding = m_token == kPlus;
        nextExpressionToken();
        double term = 0;
        if (!parseProduct(term)) return false;
        value = adding ? value + term : value - term;
    }
    return true;
}

bool ExpressionParser::parseProduct(double& value) {
    if (!parsePower(value)) return false;
    while (m_token == kTimes || m_token == kDivide) {
        const bool multiplying = m_token == kTimes;
        nextExpressionToken();
        double factor = 0;
        if (!parsePower(factor)) return false;
        if (multiplying) {
            value *= factor;
        } else {
            if (factor == 0.0) return false;
            value /= factor;
        }
    }
    return true;
}

// The exponent is a primary, so 2^3^2 leaves a '^' unread. Feet are inches
// times twelve, plus the inches of a variable that follows the mark (a number
// that follows is added by the sum: 5'6).
bool ExpressionParser::parsePower(double& value) {
    if (!parsePrimary(value)) return false;
    if (m_token == kPower) {
        nextExpressionToken();
        double exponent = 0;
        if (!parsePrimary(exponent)) return false;
        value = std::pow(value, exponent);
    } else if (m_token == kFeetMark) {
        nextExpressionToken();
        value *= kInchesPerFoot;
        if (m_token == kNumber) {
            double inches = 0;
            if (!parsePrimary(inches)) return false;
            value += inches;
        }
    }
    return true;
}

// A sign belongs to the primary, so -2^2 is 4. The end of the text, an
// error or an operator where an operand belongs fail.
bool ExpressionParser::parsePrimary(double& value) {
    const Nesting nesting(m_nesting);
    if (nesting.TooDeep()) return false;
    switch (m_token) {
    case kNumber:
        value = m_number;
        nextExpressionToken();
        return true;
    case kOpen:
        nextExpressionToken();
        if (!parseSum(value) || m_token != kClose) return false;
        nextExpressionToken();
        return true;
    case kPlus: nextExpressionToken(); return parsePrimary(value);
    case kMinus:
        nextExpressionToken();
        if (!parsePrimary(value)) return false;
        value = -value;
        return true;
    default: return false;
    }
}

}  // namespace

bool evaluateExpression(double& value, const wchar_t* text, const kovUnitSetting* setting,
                        const kovUnitsVarValEval* evaluator, bool convertVariables) {
    value = 0;
    if (!text || !*text) return false;
    double result = 0;
    if (!ExpressionParser(text, setting, evaluator, convertVariables).Evaluate(result)) return false;
    value = result;
    return true;
}

bool isVariableText(const CString& text, const kovUnitSetting* setting, const kovUnitsVarValEval* evaluator) {
    if (!setting) return false;
    if (evaluator && evaluator->isVariable(text)) return true;
    return tresk::units::SettingKnowsVariable(setting, text);
}

}  // namespace kovUnits

namespace tresk::units {

bool SettingKnowsVariable(const kovUnitSetting* setting, const CString& text) {
    if (!setting || !setting->variableTest) return false;
    // The host's test takes a text it may change: it gets a copy.
    CString tested(text);
    return setting->variableTest(tested);
}

bool SettingEvaluatesVariable(const kovUnitSetting* setting, const CString& text, double& value) {
    if (!setting || !setting->variableEvaluation || !SettingKnowsVariable(setting, text)) return false;
    value = setting->variableEvaluation(text);
    return true;
}

bool ReadBaseText(double& value, const wchar_t* text, const kovUnitSetting* setting,
                  const kovUnitsVarValEval* evaluator) {
    const CString baseText(text);
    if (evaluator && evaluator->isVariable(baseText)) {
        value = evaluator->evaluate(baseText);
        return true;
    }
    if (SettingEvaluatesVariable(setting, baseText, value)) return true;
    if (baseText.IsEmpty()) {
        value = 0;
        return true;
    }
    double result = 0;
    if (!kovUnits::evaluateExpression(result, baseText, setting, nullptr, false)) return false;
    value = result;
    return true;
}

}  // namespace tresk::units
