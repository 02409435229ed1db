// CPrintEngine: filling a frame's objects from print variables and system
// words, fitting the frame, and the page words filled when a page is drawn.
#include <algorithm>
#include <cwchar>
#include <ctime>

#include <tresk/core/strings/UserName.h>
#include <tresk/print/engine/Placeholders.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/engine/SystemWords.h>
#include <tresk/print/html/Saturated.h>
#include <tresk/print/images/WImage.h>

namespace {

using tresk::html::Saturated;

bool StartsWithNoCase(const CString& text, const wchar_t* prefix) {
    const int length = static_cast<int>(wcslen(prefix));
    return text.GetLength() >= length && text.Left(length).CompareNoCase(prefix) == 0;
}

// The text with the variable's value at its placeholder: at the first of
// two when the variable has a format (which replaces the second and all
// after it), else at every one.
CString FilledText(const CString& text, const CString& value, const CString& format) {
    // FilledText takes the mask's text as a pattern. Without a placeholder the pattern is dropped
    // and the value stands alone, even when it is empty.
    const int first = text.Find(L"%s");
    if (first < 0) return value;
    const int second = text.Find(L"%s", first + 2);
    if (second >= 0 && !format.IsEmpty()) {
        // The character right after the first placeholder goes too, and so does whatever follows
        // the second. "Sum: %s %s" with value "5" and format "EUR" has placeholders at 5 and 8, so
        // the one blank between them falls away and the result is "Sum: 5EUR".
        return text.Left(first) + value + text.Mid(first + 2, second - first - 2).Mid(1) + format;
    }
    CString filled = text;
    filled.Replace(L"%s", value);
    return filled;
}

}  // namespace

// System words come before the tree's variables, so they win over a variable of the same name and
// work without a tree. The first match in the array's order counts, and an unknown name gives an
// empty text.
CString CPrintEngine::EvaluateField(CDataTree* tree, const CString& variable) const {
    // Only words with these first letters can be system words. One that DateTimeWordText turns
    // down and that is not CURRENTUSER still goes on to the tree below.
    if (!variable.IsEmpty() && (variable[0] == L'D' || variable[0] == L'T' || variable[0] == L'C')) {
        CString text;
        if (tresk::print::DateTimeWordText(variable, static_cast<std::int64_t>(std::time(nullptr)), text)) return text;
        if (variable == L"CURRENTUSER") return GetUserNameW();
    }
    if (!tree) return CString();
    const CDataTree::VariableArray& variables = tree->GetDataArray();
    for (INT_PTR index = 0; index < variables.GetSize(); ++index) {
        if (variables[index].name.CompareNoCase(variable) == 0) return variables[index].value;
    }
    return CString();
}

// Names must match in case here, whereas EvaluateField ignores case for the tree's variables.
CString CPrintEngine::FindVariableFormat(CDataTree* tree, const CString& variable) {
    if (!tree) return CString();
    const CDataTree::VariableArray& variables = tree->GetDataArray();
    for (INT_PTR index = 0; index < variables.GetSize(); ++index) {
        if (variables[index].name == variable) return variables[index].format;
    }
    return CString();
}

// These words are left alone while a frame is filled. ReplaceVariables fills the numbered ones at
// drawing time, and STATIC marks a text that keeps its mask wording.
bool CPrintEngine::IsPageVariable(const CString& variable) {
    return variable == L"STATIC" || variable == L"PAGE" || variable == L"PREVPAGE" || variable == L"NEXTPAGE" ||
           variable == L"PAGECOUNT";
}

// Works in two passes: the first fills and measures the objects and finds the lowest bottom, the
// second places tops by it. They cannot be merged, because the final lowest bottom is known only
// after the last object.
void CPrintEngine::FitPagePart(CPagePart* frame, CDataTree* tree, CDC* dc) {
    if (!frame) return;
    if (frame->objects.IsEmpty()) {
        frame->height = 0;
        return;
    }
    int lowest = 0;
    for (POSITION position = frame->objects.GetHeadPosition(); position;) {
        PRINTOBJ* object = frame->objects.GetNext(position);
        if (!IsPageVariable(object->variable) && !StartsWithNoCase(object->variable, L"SUM(")) {
            const CString format = object->text.Find(L"%s") >= 0 ? FindVariableFormat(tree, object->variable) : CString();
            // The text is filled before the measuring below, since an image object's text is the
            // path its picture is loaded from.
            object->text = FilledText(object->text, EvaluateField(tree, object->variable), format);
        }
        if (object->autoSize) {
            if (object->type == PRINTOBJ_TEXT) {
                WrapText(object, dc);
            } else if (object->type == PRINTOBJ_IMAGE) {
                CWImage picture;
                if (picture.LoadFromPath(object->text)) {
                    // Added in 64 bits before narrowing, so a large top cannot overflow. A picture
                    // that does not load leaves the rectangle as the mask gave it.
                    object->rect.bottom = Saturated(static_cast<long long>(object->rect.top) + picture.m_sizeDisplay.cy);
                }
            }
        }
        // Starts from 0, so a frame whose objects all end above its origin gets height 0, not a
        // negative one.
        lowest = std::max(lowest, static_cast<int>(object->rect.bottom));
    }
    for (POSITION position = frame->objects.GetHeadPosition(); position;) {
        PRINTOBJ* object = frame->objects.GetNext(position);
        if (object->fitMode == 0) {
            object->rect.top = 0;
        } else if (object->fitMode == 1) {
            object->rect.top = Saturated(static_cast<long long>(object->rect.top) + lowest - object->rect.bottom);
        }
    }
    frame->height = lowest;
}

// Called for a text object just before it is drawn. With page number 3, page count 5 and offset
// 10, PAGE gives 13, PREVPAGE 12, NEXTPAGE 14 and PAGECOUNT 15. Other variables leave the text
// untouched.
void CPrintEngine::ReplaceVariables(PRINTOBJ& object) {
    const long long page = static_cast<long long>(m_nPageNumber) + m_nPageOffset;
    long long number = 0;
    if (object.variable == L"PAGE") {
        number = page;
    } else if (object.variable == L"PREVPAGE") {
        number = page - 1;
    } else if (object.variable == L"NEXTPAGE") {
        number = page + 1;
    } else if (object.variable == L"PAGECOUNT") {
        number = static_cast<long long>(m_nPageCount) + m_nPageOffset;
    } else {
        return;
    }
    CString text;
    text.Format(L"%d", Saturated(number));
    tresk::print::ShowInPlaceholders(object.text, text);
}
