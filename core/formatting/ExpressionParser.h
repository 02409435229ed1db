// The grammar that both expression fields evaluate: sums (with '|'),
// products, one power, and primaries with signs, brackets and the keyword
// functions. Each field reads its own tokens and adds its own primaries.
// Internal to the library.
#pragma once

#include <string>

#include <tresk/platform/base/String.h>

namespace tresk::expressions {

enum class Token : unsigned char {
    End,
    Separator,
    Number,
    Plus,
    Minus,
    Times,
    Divide,
    Power,
    Or,
    Open,
    Close,
    Keyword,
    Percent,
    Comma,
    Dollar,
    OpenSquare,
    CloseSquare,
    Array,
};

enum class Keyword : unsigned char {
    Sin,
    Cos,
    Tan,
    Pi,
    Min,
    Max,
    Sqrt,
    Mod,
    Log10,
    Log,
    Abs,
    Acos,
    Asin,
    Atan,
    Cosh,
    Sinh,
    Exp,
    Int,
    Nint,
    Char,
    Ichar,
};

// The error numbers both fields report.
enum ErrorNumber { kSyntaxError = 0, kInvalidCharacter = 1, kBracketNotClosed = 2, kDivisionByZero = 3 };

class ExpressionParser {
public:
    ExpressionParser(const ExpressionParser&) = delete;
    ExpressionParser& operator=(const ExpressionParser&) = delete;

    // Evaluates the whole text. An error is reported when the text goes on
    // after the expression and nothing else was reported.
    double Evaluate();

protected:
    explicit ExpressionParser(const CString& text);
    virtual ~ExpressionParser() = default;

    // Reads the next token at m_position into m_token (and m_value or
    // m_keyword).
    virtual void ReadToken() = 0;
    // The value of a primary that starts with a token the grammar does not
    // know; false when the field does not know it either.
    virtual bool ReadOwnPrimary(double& value) = 0;
    virtual void ReportError(ErrorNumber error) = 0;
    // The number of errors the field's class has reported so far.
    virtual unsigned RaisedErrors() const = 0;

    // The next token; only the end once the evaluation was abandoned.
    void Next();
    // Reports an error unless the evaluation was abandoned.
    void Fail(ErrorNumber error);
    double Expression();
    // '(' or '[' and the expression up to the matching bracket.
    double Bracketed(Token close);
    // The expression and the closing bracket after it.
    double ExpressionUpTo(Token close);
    // Skips blanks other than the line feed.
    void SkipBlanks();

    // Counts one level of nesting for its life. Beyond the limit the whole
    // evaluation is abandoned: one syntax error, then only the end is read.
    // The same happens when one evaluation has evaluated too many texts.
    class Nesting {
    public:
        explicit Nesting(ExpressionParser& parser);
        ~Nesting();
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
    };
    static bool Abandoned();
    // Gives up the whole evaluation with one syntax error.
    void Abandon();

    const std::wstring m_text;
    const wchar_t* m_position;
    Token m_token = Token::End;
    Keyword m_keyword = Keyword::Pi;
    double m_value = 0.0;

private:
    double Term();
    double Power();
    double Primary();
    double PrimaryWithoutSign();
    double KeywordValue(Keyword keyword);
    // '(' and `count` expressions separated by ',' and ')' into `values`;
    // false when the '(' is missing.
    bool ReadArguments(double* values, int count);
};

}  // namespace tresk::expressions
