// CPrintEngine: running sums, added up from the values of the frames
// written and shown, grouped the German way, by the frames' sum objects.
#include <string_view>

#include <tresk/core/strings/NumberText.h>
#include <tresk/print/engine/Placeholders.h>
#include <tresk/print/engine/PrintEngine.h>

namespace {

// Adds the numbers shown by text objects to running sums and shows the totals in objects whose
// variable begins with "SUM(". UpdateSums walks a frame's objects in list order, so a sum object
// shows what the objects before it have added, but not those after it. Both kinds find their sum
// by name in m_aSums, which carries the totals from one frame to the next.
bool AllDigits(const CString& text) {
    for (int index = 0; index < text.GetLength(); ++index) {
        if (text[index] < L'0' || text[index] > L'9') return false;
    }
    return true;
}

// '.' after every three digits from the right. Texts that are no digits
// ("inf", "nan") stay as they are.
CString GroupThousands(const CString& digits) {
    if (!AllDigits(digits)) return digits;
    CString grouped;
    const int length = digits.GetLength();
    for (int index = 0; index < length; ++index) {
        // Counted from the right: "1234567" gets its points before index 1 and index 4, giving
        // "1.234.567"; index 0 is left out so that "123" gets no leading point.
        if (index > 0 && (length - index) % 3 == 0) grouped += L'.';
        grouped += digits[index];
    }
    return grouped;
}

USUM* FindSum(CArray<USUM, const USUM&>& sums, const CString& name) {
    for (INT_PTR index = 0; index < sums.GetSize(); ++index) {
        if (sums[index].name == name) return &sums[index];
    }
    return nullptr;
}

}  // namespace

CString CPrintEngine::FormatNumberGrouped(CString number, int decimals) {
    if (number.IsEmpty()) return number;
    if (decimals < 0) decimals = 0;
    const int point = number.Find(L'.');
    CString integerPart = point < 0 ? number : number.Left(point);
    // Decimals past the wanted number are cut, not rounded: "1234.567000" with 2 decimals ends as
    // "1.234,56".
    const CString fraction = point < 0 ? CString() : number.Mid(point + 1, decimals);
    CString sign;
    // The sign comes off first, since GroupThousands returns a text with any other character than
    // digits ungrouped.
    if (!integerPart.IsEmpty() && (integerPart[0] == L'-' || integerPart[0] == L'+')) {
        sign = integerPart.Left(1);
        integerPart = integerPart.Mid(1);
    }
    CString body = GroupThousands(integerPart) + L"," + fraction;
    if (body.Right(1) == L",") body = body.Left(body.GetLength() - 1);
    if (body.Left(1) == L",") body = L"0" + body;
    return sign + body;
}

void CPrintEngine::UpdateSums(CPagePart* frame) {
    if (!frame) return;
    for (POSITION position = frame->objects.GetHeadPosition(); position;) {
        PRINTOBJ* object = frame->objects.GetNext(position);
        if (object->variable.Left(4) == L"SUM(") {
            const CString rest = object->variable.Mid(4);
            const int semicolon = rest.Find(L';');
            const USUM* sum = FindSum(m_aSums, semicolon < 0 ? rest : rest.Left(semicolon));
            if (!sum) continue;
            CString value;
            value.Format(L"%f", sum->value);
            tresk::print::ShowInPlaceholders(object->text, FormatNumberGrouped(value, sum->decimals));
        } else if (object->type == PRINTOBJ_TEXT) {
            USUM* sum = FindSum(m_aSums, object->variable);
            if (!sum) continue;
            CString text = object->text;
            // A comma marks the German form, so "1.234,50" becomes "1234.50" before it is read;
            // without a comma, a point stays the decimal point.
            if (text.Find(L',') >= 0) {
                text.Remove(L'.');
                text.Replace(L',', L'.');
            }
            sum->value += tresk::numbertext::ToDouble(std::wstring_view(text.GetString(), text.GetLength()));
        }
    }
}
