// CNumString: a text field that holds a number or an arithmetic expression
// ("2*(3,5+1)", "PI/4", "SIN(0,5)", "%(17;5)", "0x1E", names the host
// resolves), with its evaluation, validation against a range, German error
// texts and macros shared by every field of the class.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

class TRESK_API CNumString : public CString {
public:
    enum error_nr { syntaxError = 0, invalidCharacter = 1, bracketNotClosed = 2, divisionByZero = 3 };
    // A function macro: gives the expression text for `name` in `text` and
    // returns non-zero, or returns 0 when it does not know the name.
    using MacroFunction = int (*)(const CString& name, CString& text);

    // An empty text with the format "%.02f".
    CNumString();
    // A text holding "%." becomes the format (the text stays empty); any other
    // text becomes the text, with an empty format.
    CNumString(const CString& s);
    CNumString(const CNumString&) = default;
    CNumString& operator=(const CNumString&) = default;
    virtual ~CNumString() = default;

    // Every assignment trims white space at both ends. A float or double is
    // written with the field's format (an empty format gives an empty text).
    CNumString& operator=(int value);
    CNumString& operator=(float value);
    CNumString& operator=(double value);
    CNumString& operator=(const wchar_t* text);
    CNumString& operator=(wchar_t* text);
    CNumString& operator=(CString text);

    // Reports an error: shows it in a message box unless the class is quiet,
    // and counts it.
    virtual void ErrorPrint(const CString& message);
    // Asked for every name that is neither a keyword nor a macro; returns
    // non-zero after setting `value` when it knows the name.
    virtual int examineVariables(double& value, const wchar_t* name);

    // The evaluated text; 0 when it is empty or cannot be evaluated.
    double Value() const;
    float Float();
    // The value cut toward zero; 0 on failure.
    int Int();

    // Non-zero when the text is empty or evaluates; with the reformat flag set
    // the text is then replaced by the value in display form.
    int ValidateFloat();
    int ValidateInt();
    // The same, and the value must lie within the bounds (both included) and
    // the text must not be empty.
    int ValidateFloat(float lower, float upper);
    int ValidateInt(int lower, int upper);

    // Reports error `error` with the current line and the field's text.
    void stdError(error_nr error);
    // The number of errors reported since the last call.
    static int AnzahlFehler();
    // Non-zero makes the class quieter, 0 louder again; calls nest, and
    // messages are shown only while no call is left open. A 0 without an
    // open call changes nothing.
    static void Quiet(int on);
    static int IsQuiet();
    // The line number that error messages name.
    void SetCurZeile(int line);

    static void DefineMacro(const wchar_t* name, const wchar_t* text);
    static void DefineMacro(const wchar_t* name, MacroFunction function);
    // Removes a text macro; function macros stay.
    static void unDefineMacro(const wchar_t* name);
    static bool knownMacro(const wchar_t* name);
    // Removes every text and function macro.
    static void deleteContents();

    // Field `n` (from 0) of the text split at `separator`.
    CString SubStr(int n, wchar_t separator);
    // The text, a number with '.' as decimal point, in German notation
    // ("1234567.891" gives "1.234.567,891").
    CString strValTpunkt();

    // The printf format of assigned numbers and of rewritten texts.
    CString m_format;
    // When non-zero, a successful ValidateFloat or ValidateInt rewrites the
    // text; set by the field's owner.
    int m_reformat = 0;

private:
    // The value of the text; false when it is empty or an error was reported.
    [[nodiscard]] bool Evaluate(double& value) const;
    // ValidateFloat() or ValidateInt(), giving the value it validated.
    int Validate(bool integer, double& value);
};
