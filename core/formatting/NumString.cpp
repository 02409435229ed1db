// CNumString: its tokens and names, its evaluation and validation, and its
// error messages.
#include <tresk/core/formatting/NumString.h>

#include <climits>
#include <string>
#include <string_view>

#include <tresk/core/formatting/ExpressionFieldSupport.h>
#include <tresk/core/formatting/ExpressionParser.h>
#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/MessageSink.h>

namespace {

using tresk::expressions::CutToInt32;
using tresk::expressions::ErrorNumber;
using tresk::expressions::ExpressionParser;
using tresk::expressions::FieldClassState;
using tresk::expressions::Keyword;
using tresk::expressions::Token;

// Separate from the state of CFortranString, so macros, counts and line number are not shared
// between the two classes. The quiet flag begins at 0, so messages are shown from the start.
FieldClassState& State() {
    static FieldClassState state(0);
    return state;
}

bool IsDecimalDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Supplies the common expression parser with this class's tokens, in which ',' may begin a number,
// and with the remainder written "%(a;b)". There are no array macros and no functions beyond SIN,
// COS and TAN.
class NumStringParser final : public ExpressionParser {
public:
    explicit NumStringParser(CNumString& field) : ExpressionParser(field), m_field(field) {}

private:
    void ReadToken() override;
    bool ReadOwnPrimary(double& value) override;
    // The cast keeps the number, so ErrorNumber and CNumString::error_nr must agree value by
    // value.
    void ReportError(ErrorNumber error) override { m_field.stdError(static_cast<CNumString::error_nr>(error)); }
    unsigned RaisedErrors() const override { return State().raisedErrors; }

    bool ReadOperator(wchar_t c);
    void ReadName();
    void ResolveName(const std::wstring& name);

    CNumString& m_field;
};

// Each operator is a single character, so "**" gives two Times tokens and only '^' raises to a
// power. On false nothing has been moved or set.
bool NumStringParser::ReadOperator(wchar_t c) {
    switch (c) {
        case L'\n':
        case L';': m_token = Token::Separator; break;
        case L'+': m_token = Token::Plus; break;
        case L'-': m_token = Token::Minus; break;
        case L'*': m_token = Token::Times; break;
        case L'/': m_token = Token::Divide; break;
        case L'^': m_token = Token::Power; break;
        case L'|': m_token = Token::Or; break;
        case L'%': m_token = Token::Percent; break;
        case L'(': m_token = Token::Open; break;
        case L')': m_token = Token::Close; break;
        default: return false;
    }
    ++m_position;
    return true;
}

void NumStringParser::ReadToken() {
    SkipBlanks();
    const wchar_t c = *m_position;
    if (c == L'\0') {
        m_token = Token::End;
        return;
    }
    if (ReadOperator(c)) return;
    // Both ',' and '.' begin a number when a digit follows, as in ",5" or ".5"; otherwise they end
    // the expression. Digits have to be tested before ReadName.
    if (IsDecimalDigit(c) || ((c == L',' || c == L'.') && IsDecimalDigit(m_position[1]))) {
        m_value = tresk::expressions::ReadNumberToken(m_position, true);
        m_token = Token::Number;
    } else if (c == L',' || c == L'.') {
        ++m_position;
        m_token = Token::Separator;
    } else {
        ReadName();
    }
}

void NumStringParser::ReadName() {
    const wchar_t* const start = m_position;
    while (tresk::text::IsAlnum(*m_position) || *m_position == L'_') ++m_position;
    // A character that begins nothing stays where it is and ends the
    // expression.
    if (m_position == start) {
        m_token = Token::Separator;
        return;
    }
    // The view points into the parser's text; a string is made of it only when a macro or variable
    // has to be looked up. The name keeps the case in which it was written.
    const std::wstring_view name(start, static_cast<std::size_t>(m_position - start));
    static constexpr struct {
        const wchar_t* text;
        Keyword keyword;
    } kKeywords[] = {{L"SIN", Keyword::Sin}, {L"COS", Keyword::Cos}, {L"TAN", Keyword::Tan}, {L"PI", Keyword::Pi}};
    // Keywords win over macros and variables of the same name, in any mixture of upper and lower
    // case.
    for (const auto& entry : kKeywords) {
        if (tresk::text::CompareNoCase(name, entry.text) == 0) {
            m_token = Token::Keyword;
            m_keyword = entry.keyword;
            return;
        }
    }
    ResolveName(std::wstring(name));
}

// A macro's text is evaluated by a field of its own; a name that nothing
// resolves ends the expression.
void NumStringParser::ResolveName(const std::wstring& name) {
    CString text;
    // The macro's value enters as one number: with A defined as "1+2", "A*3" gives 9. An error in
    // the macro raises the shared count and so makes the outer evaluation fail too.
    if (State().ExpandMacro(name, text)) {
        CNumString nested;
        static_cast<CString&>(nested) = text;
        m_value = nested.Value();
        m_token = Token::Number;
        return;
    }
    double value = 0.0;
    // Asked only after the macros, so a macro hides a variable of the same name.
    if (m_field.examineVariables(value, name.c_str())) {
        m_value = value;
        m_token = Token::Number;
        return;
    }
    m_token = Token::Separator;
}

// "%(a;b)": the remainder of the integer parts. The tokens in the places of
// ';' and ')' are skipped whatever they are.
bool NumStringParser::ReadOwnPrimary(double& value) {
    // For "%(17;5)" the first Expression stops at ';' with 17 and the second at ')' with 5, so the
    // value is 2. Parts are cut before dividing: "%(7.9;3)" gives 7 % 3 = 1. The sign follows the
    // dividend: "%(-7;3)" gives -1.
    if (m_token != Token::Percent) return false;
    value = 0.0;
    Next();
    if (m_token != Token::Open) {
        Fail(tresk::expressions::kSyntaxError);
        return true;
    }
    Next();
    const Nesting nesting(*this);
    const int dividend = CutToInt32(Expression());
    Next();
    const int divisor = CutToInt32(Expression());
    Next();
    // INT_MIN % -1 is undefined in C++ because the quotient overflows int, so it is refused
    // together with a zero divisor and reported as the same error.
    if (divisor == 0 || (dividend == INT_MIN && divisor == -1)) {
        Fail(tresk::expressions::kDivisionByZero);
        return true;
    }
    value = dividend % divisor;
    return true;
}

}  // namespace

CNumString::CNumString() : m_format(L"%.02f") {}

CNumString::CNumString(const CString& s) { tresk::expressions::InitialiseField(*this, s); }

// Written without m_format, so an int gets no decimals even when the format asks for them.
CNumString& CNumString::operator=(int value) {
    CString text;
    text.Format(L"%d", value);
    return tresk::expressions::AssignText(*this, std::move(text));
}

CNumString& CNumString::operator=(float value) { return tresk::expressions::AssignNumber(*this, value); }

CNumString& CNumString::operator=(double value) { return tresk::expressions::AssignNumber(*this, value); }

CNumString& CNumString::operator=(const wchar_t* text) { return tresk::expressions::AssignText(*this, text); }

CNumString& CNumString::operator=(wchar_t* text) { return tresk::expressions::AssignText(*this, text); }

CNumString& CNumString::operator=(CString text) { return tresk::expressions::AssignText(*this, std::move(text)); }

// Counts in quiet mode as well, so a caller can suppress the boxes and ask AnzahlFehler
// afterwards.
void CNumString::ErrorPrint(const CString& message) {
    if (State().quiet == 0) tresk::messages::ShowBox(message, MB_OK);
    ++State().errorCount;
}

// Knows no names; a derived field overrides this to offer variables to its formulas.
int CNumString::examineVariables(double&, const wchar_t*) { return 0; }

// Succeeds only if neither count shows a new error. The state is held by reference, so the
// comparison at the end sees what the evaluation changed.
bool CNumString::Evaluate(double& value) const {
    value = 0.0;
    if (IsEmpty()) return false;
    const FieldClassState& state = State();
    const unsigned raisedBefore = state.raisedErrors;
    const int countBefore = state.errorCount;
    // The virtual functions that evaluation calls may change a derived
    // field; the parser reads a copy of the text.
    NumStringParser parser(const_cast<CNumString&>(*this));
    value = parser.Evaluate();
    // The error count may have been taken, and so lowered, by a callback; only a rise means
    // failure.
    return state.raisedErrors == raisedBefore && state.errorCount <= countBefore;
}

// Gives 0 for an empty or failing text, so a caller who must tell that from a real 0 needs one of
// the validating functions or the error count.
double CNumString::Value() const {
    double value = 0.0;
    return Evaluate(value) ? value : 0.0;
}

float CNumString::Float() { return static_cast<float>(Value()); }

int CNumString::Int() {
    double value = 0.0;
    return Evaluate(value) ? CutToInt32(value) : 0;
}

// An empty text passes with 0 and is left empty. Rewriting comes last, so a formula that fails is
// still there unchanged.
int CNumString::Validate(bool integer, double& value) {
    value = 0.0;
    if (IsEmpty()) return 1;
    if (!Evaluate(value)) return 0;
    tresk::expressions::RewriteValidated(*this, integer, value);
    return 1;
}

int CNumString::ValidateFloat() {
    double value = 0.0;
    return Validate(false, value);
}

int CNumString::ValidateInt() {
    double value = 0.0;
    return Validate(true, value);
}

// A failed evaluation returns before the range is checked. Rewriting happens inside Validate, so a
// value outside the bounds may still have changed the text.
int CNumString::ValidateFloat(float lower, float upper) {
    double value = 0.0;
    return Validate(false, value) && tresk::expressions::CheckRange(*this, value, lower, upper);
}

int CNumString::ValidateInt(int lower, int upper) {
    double value = 0.0;
    return Validate(true, value) && tresk::expressions::CheckRange(*this, value, lower, upper);
}

// The message has three lines: the error, the line number and the field's text. Counting comes
// first, so Evaluate fails even if an override of ErrorPrint does nothing.
void CNumString::stdError(error_nr error) {
    ++State().raisedErrors;
    CString message = tresk::expressions::ErrorText(error);
    message += L"\r\n";
    message += tresk::expressions::LineText(State().currentLine);
    message += L"\r\n";
    message += *this;
    ErrorPrint(message);
}

int CNumString::AnzahlFehler() { return State().TakeErrorCount(); }

// Calls nest: after Quiet(1) twice, Quiet(0) is needed twice before messages appear again. Any
// non-zero argument adds just one, and a surplus Quiet(0) has no effect, so the count does not go
// below 0.
void CNumString::Quiet(int on) {
    int& quiet = State().quiet;
    if (on) {
        ++quiet;
    } else if (quiet > 0) {
        --quiet;
    }
}

// Gives the nesting depth, which may be greater than 1.
int CNumString::IsQuiet() { return State().quiet; }

void CNumString::SetCurZeile(int line) { State().currentLine = line; }

void CNumString::DefineMacro(const wchar_t* name, const wchar_t* text) { State().DefineTextMacro(name, text); }

void CNumString::DefineMacro(const wchar_t* name, MacroFunction function) {
    State().DefineFunctionMacro(name, function);
}

// Takes away the text macro alone; a function macro of that name goes on answering.
void CNumString::unDefineMacro(const wchar_t* name) {
    if (name) State().textMacros.erase(name);
}

bool CNumString::knownMacro(const wchar_t* name) { return name && State().textMacros.contains(name); }

// Only the macros go; the quiet depth, the error counts and the current line stay.
void CNumString::deleteContents() {
    State().textMacros.clear();
    State().functionMacros.clear();
}

CString CNumString::SubStr(int n, wchar_t separator) { return tresk::expressions::SeparatedField(*this, n, separator); }

CString CNumString::strValTpunkt() { return tresk::expressions::GermanNumberText(*this); }
