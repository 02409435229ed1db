// The shared grammar of the expression fields and the bound on nesting.
#include <tresk/core/formatting/ExpressionParser.h>

#include <cmath>

#include <tresk/core/formatting/ExpressionFieldSupport.h>
#include <tresk/platform/base/Characters.h>

namespace tresk::expressions {
namespace {

// Evaluates an expression by recursive descent: Expression calls Term, Term calls Power, Power
// calls Primary, and brackets and arguments lead back to Expression. m_token holds the token being
// looked at, and a method moves on with Next once it has used it; the derived class supplies the
// tokens through ReadToken. Errors go out through Fail, and the evaluation carries on with a
// substitute value. The per-thread counters are shared by nested parsers, so the limits hold for
// the outermost evaluation as a whole.
constexpr double kPi = 3.141592653589793;

// The nesting of the evaluations running on this thread: a macro text or an
// array element is evaluated inside the evaluation that names it.
thread_local int t_depth = 0;
thread_local int t_evaluations = 0;
// Shared across parsers so that giving up inside a macro text also stops the evaluations around
// it.
thread_local bool t_abandoned = false;

}  // namespace

ExpressionParser::Nesting::Nesting(ExpressionParser& parser) {
    if (++t_depth > kNestingLimit) parser.Abandon();
}

ExpressionParser::Nesting::~Nesting() {
    // Only leaving the outermost level resets the marks; done earlier, the outer parsers would
    // resume after an abandoned inner text.
    if (--t_depth > 0) return;
    t_abandoned = false;
    t_evaluations = 0;
}

bool ExpressionParser::Abandoned() { return t_abandoned; }

void ExpressionParser::Abandon() {
    // Must come before the flag is set, since Fail is silent afterwards. A second Abandon
    // therefore reports nothing.
    Fail(kSyntaxError);
    t_abandoned = true;
}

// m_position points into the parser's own copy, so m_text must stay declared before it to be built
// first.
ExpressionParser::ExpressionParser(const CString& text) : m_text(text.View()), m_position(m_text.c_str()) {}

double ExpressionParser::Evaluate() {
    const Nesting nesting(*this);
    if (++t_evaluations > kEvaluationLimit) Abandon();
    const unsigned before = RaisedErrors();
    Next();
    const double value = Expression();
    // Leftover text is reported only if this run raised no error, so that one fault does not give
    // two messages.
    if (m_token != Token::End && RaisedErrors() == before) Fail(kSyntaxError);
    return value;
}

void ExpressionParser::Next() {
    if (t_abandoned) {
        m_token = Token::End;
        return;
    }
    ReadToken();
}

void ExpressionParser::Fail(ErrorNumber error) {
    if (!t_abandoned) ReportError(error);
}

void ExpressionParser::SkipBlanks() {
    while (*m_position != L'\n' && tresk::text::IsSpace(*m_position)) ++m_position;
}

double ExpressionParser::Expression() {
    double value = Term();
    for (;;) {
        const Token operation = m_token;
        // '|' ranks with '+' and '-' and runs from left to right: "1|1+1" is (1|1)+1 = 2, not 1|2
        // = 3.
        if (operation != Token::Plus && operation != Token::Minus && operation != Token::Or) return value;
        Next();
        const double operand = Term();
        if (operation == Token::Plus) {
            value += operand;
        } else if (operation == Token::Minus) {
            value -= operand;
        } else {
            // Both sides are cut to integers first: "2.9|4" is 2|4 = 6.
            value = CutToInt32(value) | CutToInt32(operand);
        }
    }
}

double ExpressionParser::Term() {
    double value = Power();
    while (m_token == Token::Times || m_token == Token::Divide) {
        const bool divide = m_token == Token::Divide;
        Next();
        const double operand = Power();
        if (!divide) {
            value *= operand;
        } else if (operand == 0.0) {
            Fail(kDivisionByZero);
            // Returns the product so far and leaves the remaining factors unread; with the error
            // raised, Evaluate adds no second one for them.
            return value;
        } else {
            value /= operand;
        }
    }
    return value;
}

// A second '^' is not part of the power: "2^3^2" ends in a syntax error.
double ExpressionParser::Power() {
    const double base = Primary();
    if (m_token != Token::Power) return base;
    Next();
    // The exponent is a whole primary and may carry signs: "2^-1" is 0.5.
    return std::pow(base, Primary());
}

// Signs belong to the primary they stand before, so "-2^2" is 4.
double ExpressionParser::Primary() {
    bool negative = false;
    // A loop, not recursion, so a long run of signs does not deepen the stack. Each minus flips
    // the sign: "--3" is 3.
    while (m_token == Token::Minus || m_token == Token::Plus) {
        if (m_token == Token::Minus) negative = !negative;
        Next();
    }
    const double value = PrimaryWithoutSign();
    return negative ? -value : value;
}

double ExpressionParser::PrimaryWithoutSign() {
    double value = 0.0;
    switch (m_token) {
        case Token::Number:
            value = m_value;
            Next();
            return value;
        case Token::End:
            // An operand missing at the end counts as 1: "3*" is 3.
            return 1.0;
        case Token::Open:
            return Bracketed(Token::Close);
        case Token::Keyword:
            return KeywordValue(m_keyword);
        default:
            if (ReadOwnPrimary(value)) return value;
            // The grammar does not step past the token, so after the error "*3" goes on as 0*3.
            Fail(kSyntaxError);
            return 0.0;
    }
}

double ExpressionParser::Bracketed(Token close) {
    Next();
    return ExpressionUpTo(close);
}

double ExpressionParser::ExpressionUpTo(Token close) {
    // Brackets recurse through here, so counting the level keeps deeply nested input from
    // exhausting the stack.
    const Nesting nesting(*this);
    const double value = Expression();
    if (m_token == close) {
        Next();
    } else {
        Fail(kBracketNotClosed);
    }
    return value;
}

bool ExpressionParser::ReadArguments(double* values, int count) {
    if (m_token != Token::Open) {
        Fail(kSyntaxError);
        return false;
    }
    Next();
    const Nesting nesting(*this);
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            if (m_token == Token::Comma) {
                Next();
            } else {
                // The loop goes on so that each slot is filled: "min(5" sets the second value to 1
                // by the rule for a missing operand.
                Fail(kSyntaxError);
            }
        }
        values[i] = Expression();
    }
    if (m_token == Token::Close) {
        Next();
    } else {
        Fail(kBracketNotClosed);
    }
    return true;
}

// The keyword is passed by value because reading the arguments overwrites m_keyword, as the inner
// function in "sin(cos(0))" does.
double ExpressionParser::KeywordValue(Keyword keyword) {
    if (keyword == Keyword::Pi) {
        Next();
        return kPi;
    }
    if (keyword == Keyword::Char || keyword == Keyword::Ichar) {
        Fail(kSyntaxError);
        return 0.0;
    }
    Next();
    const bool twoArguments = keyword == Keyword::Min || keyword == Keyword::Max || keyword == Keyword::Mod;
    double a[2] = {0.0, 0.0};
    if (!ReadArguments(a, twoArguments ? 2 : 1)) return 0.0;
    switch (keyword) {
        case Keyword::Sin: return std::sin(a[0]);
        case Keyword::Cos: return std::cos(a[0]);
        case Keyword::Tan: return std::tan(a[0]);
        case Keyword::Min: return a[0] < a[1] ? a[0] : a[1];
        case Keyword::Max: return a[0] > a[1] ? a[0] : a[1];
        case Keyword::Sqrt: return std::sqrt(a[0]);
        // The result takes the sign of the first argument: mod(-7,3) is -1. A zero divisor gives
        // NaN here, without the division error.
        case Keyword::Mod: return std::fmod(a[0], a[1]);
        case Keyword::Log10: return std::log10(a[0]);
        case Keyword::Log: return std::log(a[0]);
        case Keyword::Abs: return std::fabs(a[0]);
        case Keyword::Acos: return std::acos(a[0]);
        case Keyword::Asin: return std::asin(a[0]);
        case Keyword::Atan: return std::atan(a[0]);
        case Keyword::Cosh: return std::cosh(a[0]);
        case Keyword::Sinh: return std::sinh(a[0]);
        case Keyword::Exp: return std::exp(a[0]);
        case Keyword::Int: return CutToInt32(a[0]);
        // Halves round upward, not away from zero: 2.5 gives 3 and -2.5 gives -2.
        case Keyword::Nint: return CutToInt32(std::floor(a[0] + 0.5));
        default: return 0.0;
    }
}

}  // namespace tresk::expressions
