// CFortranString: its tokens, names and keyword table, its text, function and
// array macros, its evaluation, validation, string values and error messages.
#include <tresk/core/formatting/FortranString.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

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

// Longest name that is kept; further characters are read and dropped.
constexpr std::size_t kNameLength = 260;

// The class's state with its array macros. An evaluation holds on to the
// array it indexes, so a macro that the host removes meanwhile stays alive
// until the evaluation is done with it.
struct FortranClassState : FieldClassState {
    // The quiet flag begins at 1, so errors are counted from the start but no message box appears
    // until a caller passes 0 to Quiet.
    FortranClassState() : FieldClassState(1) {}
    std::unordered_map<std::wstring, std::shared_ptr<CStringArray>> arrayMacros;
};

// One state serves all fields of the class: macros, quiet flag, error counts and line number. It
// is built on the first call, so a macro defined during another file's static initialisation finds
// it ready.
FortranClassState& State() {
    static FortranClassState state;
    return state;
}

bool IsDecimalDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Brings a name into the form ReadName gives the names in a formula: " a1 " becomes "A1". It works
// on its own copy, and only the two getters use it; the array macro definition stores its name as
// given.
CString MacroName(CString name) {
    name.Trim();
    name.MakeUpper();
    return name;
}

// Adds to the common expression parser what is particular to this class: its tokens, its names and
// the indexed array. Errors go back to the field, so a derived field's ErrorPrint sees them.
class FortranParser final : public ExpressionParser {
public:
    explicit FortranParser(CFortranString& field) : ExpressionParser(field), m_field(field) {}

    // The string value of the text: see CFortranString::StringValue.
    CString ReadStringValue();

private:
    void ReadToken() override;
    bool ReadOwnPrimary(double& value) override;
    // The cast carries the number over unchanged, so the values of ErrorNumber and error_nr must
    // stay in step.
    void ReportError(ErrorNumber error) override {
        m_field.stdError(static_cast<CFortranString::error_nr>(error));
    }
    // The count belongs to the class, so an error raised by the nested field of a macro or an
    // array element shows up here too.
    unsigned RaisedErrors() const override { return State().raisedErrors; }

    bool ReadOperator(wchar_t c);
    void ReadName();
    void ResolveName(const std::wstring& name);

    // Not owned; the parser is a local of a member function of this field and ends before it does.
    CFortranString& m_field;
    // The array of the last array token.
    std::shared_ptr<CStringArray> m_array;
};

// On success the token is set and the position stands behind the operator. On false both are
// untouched, so ReadToken can try a number or a name at the same character.
bool FortranParser::ReadOperator(wchar_t c) {
    switch (c) {
        case L'\n':
        case L';': m_token = Token::Separator; break;
        case L'+': m_token = Token::Plus; break;
        case L'-': m_token = Token::Minus; break;
        case L'*':
            // Looking one character ahead stays within the text, since at worst it meets the
            // terminating null. For "2**3" the step here passes the first '*' and the common step
            // after the switch passes the second.
            if (m_position[1] == L'*') {
                ++m_position;
                m_token = Token::Power;
            } else {
                m_token = Token::Times;
            }
            break;
        case L'/': m_token = Token::Divide; break;
        case L'^': m_token = Token::Power; break;
        case L'|': m_token = Token::Or; break;
        case L'(': m_token = Token::Open; break;
        case L')': m_token = Token::Close; break;
        case L',': m_token = Token::Comma; break;
        case L'$': m_token = Token::Dollar; break;
        case L'[': m_token = Token::OpenSquare; break;
        case L']': m_token = Token::CloseSquare; break;
        default: return false;
    }
    ++m_position;
    return true;
}

void FortranParser::ReadToken() {
    SkipBlanks();
    const wchar_t c = *m_position;
    // The position is not moved past the terminating null, so a further call gives End again.
    if (c == L'\0') {
        m_token = Token::End;
        return;
    }
    if (ReadOperator(c)) return;
    // A point begins a number only when a digit follows: ".5" is a number, while a lone '.' ends
    // the expression below. This test must come before ReadName.
    if (IsDecimalDigit(c) || (c == L'.' && IsDecimalDigit(m_position[1]))) {
        // CNumString passes true here and lets ',' begin a number; in this class ',' has to remain
        // the separator of arguments.
        m_value = tresk::expressions::ReadNumberToken(m_position, false);
        m_token = Token::Number;
    } else if (c == L'.') {
        ++m_position;
        m_token = Token::Separator;
    } else {
        ReadName();
    }
}

void FortranParser::ReadName() {
    std::wstring name;
    for (; tresk::text::IsAlnum(*m_position) || *m_position == L'_'; ++m_position) {
        if (name.size() < kNameLength) name += tresk::text::ToUpper(*m_position);
    }
    // A character that begins nothing ('%' among them) stays where it is and
    // ends the expression.
    if (name.empty()) {
        m_token = Token::Separator;
        return;
    }
    static constexpr struct {
        std::wstring_view text;
        Keyword keyword;
    } kKeywords[] = {
        {L"SIN", Keyword::Sin},   {L"COS", Keyword::Cos},     {L"TAN", Keyword::Tan},   {L"PI", Keyword::Pi},
        {L"MIN", Keyword::Min},   {L"MAX", Keyword::Max},     {L"SQRT", Keyword::Sqrt}, {L"MOD", Keyword::Mod},
        {L"LOG10", Keyword::Log10}, {L"LOG", Keyword::Log},   {L"ABS", Keyword::Abs},   {L"ACOS", Keyword::Acos},
        {L"ASIN", Keyword::Asin}, {L"ATAN", Keyword::Atan},   {L"COSH", Keyword::Cosh}, {L"SINH", Keyword::Sinh},
        {L"EXP", Keyword::Exp},   {L"INT", Keyword::Int},     {L"NINT", Keyword::Nint}, {L"CHAR", Keyword::Char},
        {L"ICHAR", Keyword::Ichar},
    };
    // Keywords are compared first, so a macro or variable named like one of them is not reached
    // from a formula. Whole names are compared, so "SINH" does not match "SIN" and the order of
    // the table does not matter.
    for (const auto& entry : kKeywords) {
        if (name == entry.text) {
            m_token = Token::Keyword;
            m_keyword = entry.keyword;
            return;
        }
    }
    ResolveName(name);
}

// Function macro, text macro, array macro, then the field's own variables;
// a name that nothing resolves ends the expression.
void FortranParser::ResolveName(const std::wstring& name) {
    CString text;
    // The macro is evaluated by itself and enters the formula as one number, as if in brackets:
    // with A defined as "1+2", "A*3" gives 3*3 = 9, not 1+2*3 = 7.
    if (State().ExpandMacro(name, text)) {
        // This is a plain CFortranString, so names inside the macro's text are not offered to a
        // derived field's examineVariables.
        CFortranString nested;
        static_cast<CString&>(nested) = text;
        // An error inside the macro gives 0 here, but it also raises the shared count, so the
        // outer Evaluate fails as well. An empty macro text counts as 0 without an error.
        m_value = nested.Value();
        m_token = Token::Number;
        return;
    }
    // The name arrives in upper case from ReadName, so an array macro stored under a lower-case
    // name is not found here.
    if (const auto array = State().arrayMacros.find(name); array != State().arrayMacros.end()) {
        m_array = array->second;
        m_token = Token::Array;
        return;
    }
    double value = 0.0;
    if (m_field.examineVariables(value, name.c_str())) {
        m_value = value;
        m_token = Token::Number;
        return;
    }
    m_token = Token::Separator;
}

// An array token with its index in "()" or "[]": the element's text,
// evaluated by a field made from it. An index outside the array raises
// CInvalidArgException.
bool FortranParser::ReadOwnPrimary(double& value) {
    // False hands the token back to the common parser. After an array token the answer is true
    // even on an error, with the value left at 0.
    if (m_token != Token::Array) return false;
    value = 0.0;
    // A copy is needed because the index may contain another array: in "A(B(1))" reading B
    // replaces m_array before A is indexed.
    const std::shared_ptr<CStringArray> array = m_array;
    Next();
    if (m_token != Token::Open && m_token != Token::OpenSquare) {
        Fail(tresk::expressions::kSyntaxError);
        return true;
    }
    // The closing bracket must be of the same kind as the opening one. The index is cut toward
    // zero, so "A(2.7)" takes element 2.
    const int index = CutToInt32(Bracketed(m_token == Token::Open ? Token::Close : Token::CloseSquare));
    // Tested before the access, so that the index of an abandoned expression never reaches GetAt.
    if (Abandoned()) return true;
    // The element may itself be a formula: "2*3" gives 6. As the constructor is used, a text
    // holding "%." becomes the format and the value is 0.
    const CFortranString element(array->GetAt(index));
    value = element.Value();
    return true;
}

CString FortranParser::ReadStringValue() {
    const Nesting nesting(*this);
    Next();
    // Without a leading "$" the whole text is returned as it stands, even if it is a formula.
    if (m_token != Token::Dollar) return m_field;
    Next();
    // "$" before anything but an array macro gives an empty text and reports no error here.
    if (m_token != Token::Array) return CString();
    const std::shared_ptr<CStringArray> array = m_array;
    Next();
    double index = 0.0;
    if (m_token == Token::Open || m_token == Token::OpenSquare) {
        index = Bracketed(m_token == Token::Open ? Token::Close : Token::CloseSquare);
    } else {
        // A missing bracket is reported, yet the rest is still read as an index up to ")".
        Fail(tresk::expressions::kSyntaxError);
        index = ExpressionUpTo(Token::Close);
    }
    if (Abandoned()) return CString();
    // Whatever follows the closing bracket is not read: "$A(1)+2" gives just the text of element
    // 1.
    return array->GetAt(CutToInt32(index));
}

}  // namespace

CFortranString::CFortranString() : m_format(L"%.02f") {}

CFortranString::CFortranString(const CString& s) { tresk::expressions::InitialiseField(*this, s); }

// Integers bypass m_format: with "%.02f" the int 5 becomes "5", the double 5.0 becomes "5.00".
CFortranString& CFortranString::operator=(int value) {
    CString text;
    text.Format(L"%d", value);
    return tresk::expressions::AssignText(*this, std::move(text));
}

CFortranString& CFortranString::operator=(float value) { return tresk::expressions::AssignNumber(*this, value); }

CFortranString& CFortranString::operator=(double value) { return tresk::expressions::AssignNumber(*this, value); }

CFortranString& CFortranString::operator=(const wchar_t* text) { return tresk::expressions::AssignText(*this, text); }

CFortranString& CFortranString::operator=(wchar_t* text) { return tresk::expressions::AssignText(*this, text); }

CFortranString& CFortranString::operator=(CString text) {
    return tresk::expressions::AssignText(*this, std::move(text));
}

// The error is counted even while messages are quiet. An override that does not call this function
// leaves errorCount alone, but Evaluate still notices the errors that came through stdError.
void CFortranString::ErrorPrint(const CString& message) {
    if (State().quiet == 0) tresk::messages::ShowBox(message, MB_OK);
    ++State().errorCount;
}

int CFortranString::examineVariables(double&, const wchar_t*) { return 0; }

// Two counts decide on success: raisedErrors covers stdError, and errorCount covers a derived
// field that calls ErrorPrint directly. An empty text fails without any message.
bool CFortranString::Evaluate(double& value) const {
    value = 0.0;
    if (IsEmpty()) return false;
    const FieldClassState& state = State();
    const unsigned raisedBefore = state.raisedErrors;
    const int countBefore = state.errorCount;
    // The virtual functions that evaluation calls may change a derived
    // field; the parser reads a copy of the text.
    FortranParser parser(const_cast<CFortranString&>(*this));
    value = parser.Evaluate();
    // The second test is "<=" because a callback may call AnzahlFehler meanwhile: a count of 3
    // before and 0 after is no failure.
    return state.raisedErrors == raisedBefore && state.errorCount <= countBefore;
}

double CFortranString::Value() const {
    double value = 0.0;
    return Evaluate(value) ? value : 0.0;
}

float CFortranString::Float() { return static_cast<float>(Value()); }

int CFortranString::Int() {
    double value = 0.0;
    return Evaluate(value) ? CutToInt32(value) : 0;
}

// An empty text is valid with the value 0 and is not rewritten. A text that fails to evaluate also
// stays as it was, so the user can correct it.
int CFortranString::Validate(bool integer, double& value) {
    value = 0.0;
    if (IsEmpty()) return 1;
    if (!Evaluate(value)) return 0;
    tresk::expressions::RewriteValidated(*this, integer, value);
    return 1;
}

int CFortranString::ValidateFloat() {
    double value = 0.0;
    return Validate(false, value);
}

int CFortranString::ValidateInt() {
    double value = 0.0;
    return Validate(true, value);
}

// The range is checked after Validate, so with the reformat flag set the text may already be
// rewritten when the value turns out to lie outside the bounds.
int CFortranString::ValidateFloat(float lower, float upper) {
    double value = 0.0;
    return Validate(false, value) && tresk::expressions::CheckRange(*this, value, lower, upper);
}

int CFortranString::ValidateInt(int lower, int upper) {
    double value = 0.0;
    return Validate(true, value) && tresk::expressions::CheckRange(*this, value, lower, upper);
}

CString CFortranString::StringValue() const {
    FortranParser parser(const_cast<CFortranString&>(*this));
    return parser.ReadStringValue();
}

// raisedErrors is raised before the virtual ErrorPrint runs, so the failure is recorded whatever
// an override does with the message.
void CFortranString::stdError(error_nr error) {
    ++State().raisedErrors;
    CString message;
    message.Format(L"ERROR: Line %3i (%s): %s\r\n", State().currentLine, tresk::expressions::ErrorText(error),
                   static_cast<const CString&>(*this));
    ErrorPrint(message);
}

int CFortranString::AnzahlFehler() { return State().TakeErrorCount(); }

// Sets the flag outright, where CNumString counts calls: one Quiet(0) ends any number of Quiet(1).
void CFortranString::Quiet(int on) { State().quiet = on; }

int CFortranString::IsQuiet() { return State().quiet; }

// Called on one field, but the line applies to the messages of all fields of the class.
void CFortranString::SetCurZeile(int line) { State().currentLine = line; }

void CFortranString::DefineMacro(const wchar_t* name, const wchar_t* text) { State().DefineTextMacro(name, text); }

void CFortranString::DefineMacro(const wchar_t* name, MacroFunction function) {
    State().DefineFunctionMacro(name, function);
}

void CFortranString::DefineArrayMacro(const wchar_t* name, CStringArray* array) {
    auto& macros = State().arrayMacros;
    // An array that is already held, under this name or another, keeps its
    // one owner.
    const auto held = std::find_if(macros.begin(), macros.end(),
                                   [array](const auto& entry) { return array && entry.second.get() == array; });
    // Ownership is taken before the name is tested, so a new array passed with a null name is
    // deleted on return.
    std::shared_ptr<CStringArray> owned = held != macros.end() ? held->second : std::shared_ptr<CStringArray>(array);
    if (!name) return;
    if (!owned) {
        macros.erase(name);
        return;
    }
    macros[name] = std::move(owned);
}

void CFortranString::unDefineMacro(const wchar_t* name) {
    if (name) State().textMacros.erase(name);
}

bool CFortranString::knownMacro(const wchar_t* name) { return name && State().textMacros.contains(name); }

CString CFortranString::getMacroValue(CString name) {
    const auto& macros = State().textMacros;
    const auto macro = macros.find(std::wstring(MacroName(std::move(name)).View()));
    return macro == macros.end() ? CString() : macro->second;
}

CString CFortranString::getArrayMacroValue(CString name, int index) {
    const auto& macros = State().arrayMacros;
    const auto macro = macros.find(std::wstring(MacroName(std::move(name)).View()));
    // With three elements only 1 and 2 are given. Unlike an index in a formula, one outside the
    // range yields an empty text instead of an exception.
    if (macro == macros.end() || index < 1 || index >= macro->second->GetSize()) return CString();
    return macro->second->GetAt(index);
}

void CFortranString::deleteContents() {
    State().textMacros.clear();
    // An array that a running evaluation has copied lives on until that evaluation lets go of it.
    State().arrayMacros.clear();
    State().functionMacros.clear();
}

CString CFortranString::SubStr(int n, wchar_t separator) {
    return tresk::expressions::SeparatedField(*this, n, separator);
}

CString CFortranString::strValTpunkt() { return tresk::expressions::GermanNumberText(*this); }
