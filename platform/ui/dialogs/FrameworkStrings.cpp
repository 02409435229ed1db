// The framework's prompts in the library's string table.
#include <tresk/platform/ui/dialogs/FrameworkStrings.h>

#include <tresk/platform/system/Resources.h>

namespace {

// Registers two parse prompts as a string table of this module and looks texts up by id.
const StringResource kFrameworkStrings[] = {
    {AFX_IDP_PARSE_INT, L"Please enter an integer."},
    {AFX_IDP_PARSE_REAL, L"Please enter a number."},
};
TRESK_REGISTER_STRING_TABLE(kFrameworkStrings);

}  // namespace

namespace tresk::ui {

CString FrameworkString(UINT id) {
    const wchar_t* text = nullptr;
    // A buffer size of 0 makes LoadStringW store a pointer to the resource text itself, so the
    // returned length bounds the copy.
    const int length = LoadStringW(TRESK_THIS_MODULE(), id, reinterpret_cast<wchar_t*>(&text), 0);
    return length > 0 ? CString(text, length) : CString();
}

}  // namespace tresk::ui
