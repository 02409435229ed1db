// tVersion and vercmp.
#include <tresk/core/system/Version.h>

#include <algorithm>

#include <tresk/core/strings/FieldsAndTokens.h>
#include <tresk/core/strings/NumberText.h>

namespace {

int CountDigits(const CString& text) {
    return static_cast<int>(std::count_if(text.View().begin(), text.View().end(),
                                          [](wchar_t c) { return c >= L'0' && c <= L'9'; }));
}

int TokenNumber(const CString& text, unsigned int index, int& length) {
    CString token;
    GetNotEmptyToken(text, L".", index, token);
    length = token.GetLength();
    return tresk::numbertext::ToInt(token.View());
}

// The text as vercmp compares it.
CString ComparableVersion(const wchar_t* version) {
    CString text(version);
    text.Trim();
    if (text.Find(L'.') >= 0) {
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
    text.TrimLeft(L'.');
    return text;
}

int MajorNumber(const CString& text) {
    const int dot = text.Find(L'.');
    return tresk::numbertext::ToInt(dot < 0 ? text.View() : text.View().substr(0, static_cast<std::size_t>(dot)));
}

}  // namespace

int tVersion::SetFromString(const CString& text) {
    if (text.Find(L'.', 1) < 0) {
        const int digits = CountDigits(text);
        if (digits < 4 || digits > 8) return 0;
        const int number = tresk::numbertext::ToInt(text.View());
        const int divisor = digits == 4 ? 100 : 10000;
        major = static_cast<SHORT>(number / divisor);
        minor = static_cast<SHORT>(number % divisor);
        return 1;
    }
    int length = 0;
    major = static_cast<SHORT>(TokenNumber(text, 0, length));
    const int minorNumber = TokenNumber(text, 1, length);
    minor = static_cast<SHORT>(length == 2 ? minorNumber * 100 : minorNumber);
    return 1;
}

CString tVersion::FormatVersion(bool threeParts) {
    CString text;
    if (threeParts) {
        text.Format(L"%i.%i.%i", major, minor / 100, minor % 100);
    } else {
        text.Format(L"%i.%04i", major, minor);
    }
    return text;
}

int tVersion::Compare(const tVersion& other) const {
    if (major != other.major) return major < other.major ? -1 : 1;
    if (minor != other.minor) return minor < other.minor ? -1 : 1;
    return 0;
}

int tVersion::IsValid() const { return major > 0; }

void tVersion::Reset() {
    major = 0;
    minor = 0;
}

int vercmp(const wchar_t* a, const wchar_t* b) {
    const CString first = ComparableVersion(a);
    const CString second = ComparableVersion(b);
    const int firstMajor = MajorNumber(first);
    const int secondMajor = MajorNumber(second);
    if (firstMajor != secondMajor) return firstMajor < secondMajor ? -1 : 1;
    return first.CompareNoCase(second);
}
