// CFortranString: a text field that holds a number or a formula written the
// Fortran way: ',' separates arguments, "**" raises to a power, names are not
// case-sensitive, and MIN, MAX, SQRT, MOD, the logarithms, the inverse and
// hyperbolic functions, EXP, INT and NINT are built in. Besides text and
// function macros it knows array macros, lists of expression texts indexed in
// the formula ("A(1)", "A[2]") or taken as text ("$A(1)").
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedArrays.h>

class TRESK_API CFortranString : public CString {
public:
    enum error_nr { syntaxError = 0, invalidCharacter = 1, bracketNotClosed = 2, divisionByZero = 3 };
    // A function macro: gives the expression text for `name` in `text` and
    // returns non-zero, or returns 0 when it does not know the name.
    using MacroFunction = int (*)(const CString& name, CString& text);

    // An empty text with the format "%.02f".
    CFortranString();
    // A text holding "%." becomes the format (the text stays empty); any other
    // text becomes the text, with an empty format.
    CFortranString(const CString& s);
    CFortranString(const CFortranString&) = default;
    CFortranString& operator=(const CFortranString&) = default;
    virtual ~CFortranString() = default;

    // Every assignment trims white space at both ends. A float or double is
    // written with the field's format (an empty format gives an empty text).
    CFortranString& operator=(int value);
    CFortranString& operator=(float value);
    CFortranString& operator=(double value);
    CFortranString& operator=(const wchar_t* text);
    CFortranString& operator=(wchar_t* text);
    CFortranString& operator=(CString text);

    // Reports an error: shows it in a message box unless the class is quiet,
    // and counts it.
    virtual void ErrorPrint(const CString& message);
    // Asked, with the name in upper case, for every name that is neither a
    // keyword nor a macro; returns non-zero after setting `value` when it
    // knows the name.
    virtual int examineVariables(double& value, const wchar_t* name);

    // The evaluated text; 0 when it is empty or cannot be evaluated. An array
    // index outside its array raises CInvalidArgException.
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

    // The text, or for "$" and an indexed array macro the element's text,
    // unevaluated. An index outside the array raises CInvalidArgException.
    CString StringValue() const;

    // Reports error `error` with the current line and the field's text.
    void stdError(error_nr error);
    // The number of errors reported since the last call.
    static int AnzahlFehler();
    // Messages are shown only while the quiet flag is 0; it is 1 until a
    // caller sets it.
    static void Quiet(int on);
    static int IsQuiet();
    // The line number that error messages name.
    void SetCurZeile(int line);

    // Macro names are looked up in upper case: define them in upper case.
    static void DefineMacro(const wchar_t* name, const wchar_t* text);
    static void DefineMacro(const wchar_t* name, MacroFunction function);
    // Defines or replaces an array macro; the class takes the array over and
    // deletes it. A null array removes the macro.
    static void DefineArrayMacro(const wchar_t* name, CStringArray* array);
    // Removes a text macro of exactly that name; function and array macros
    // stay.
    static void unDefineMacro(const wchar_t* name);
    static bool knownMacro(const wchar_t* name);
    // The text of the text macro `name` (trimmed, in upper case); empty when
    // there is none.
    static CString getMacroValue(CString name);
    // Element `index` (from 1 to the size minus 1) of the array macro `name`
    // (trimmed, in upper case); empty otherwise.
    static CString getArrayMacroValue(CString name, int index);
    // Removes every text, function and array macro.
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
